/*
 * Checks the math types against values worked out by hand and against each other, such as a
 * rotation formula against the matching quaternion. Rotations are compared by what they do to a
 * vector where several angle sets or quaternions could describe the same turn. The expected values
 * also fix the conventions: angles in degrees, +z as forward, and Euler angles applied z, x, y.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {
// Compares each component by absolute difference, so callers pass a larger eps where rounding
// builds up over several operations.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Mathf, RoundHalfEvenAndMoveTowards) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 0, 1), 4);
    // A negative step moves away from the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 6, -1), 4);
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // v is updated by the call and has to be carried into the next one. The 200 steps cover
        // about 3.3 s, some eleven times the 0.3 s smoothing time, which is long enough to settle.
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // A step that would overshoot lands on the target and stops.
    v = 100.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 0.5f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // z 90 takes +x to +y; then x 90 takes +y to +z; then y 90 takes +z to +x.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, EulerRoundTripsNormalised) {
    // Angles come back in the range from 0 up to 360, so -10 returns as 350 and 370 as 10. The
    // tiny negative angle has to return as 0: a result near 360 would be the same rotation but
    // would fail this comparison.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},    {{-10, 0, 0}, {350, 0, 0}},     {{0, 370, 0}, {0, 10, 0}},
        {{45, 135, 300}, {45, 135, 300}}, {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{0, -0.00001f, 0}, {0, 0, 0}},
        {{89.0f, 10, 0}, {89.0f, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-2f);
    }
    // Gimbal lock still reproduces the rotation.
    Quaternion g = Quaternion::Euler(90, 30, 20);
    // With x at 90, the y and z turns share an axis and many angle pairs give the same rotation.
    // The angles are therefore not compared, only where both rotations send a vector.
    Quaternion back = Quaternion::Euler(g.EulerAngles());
    ExpectNear(back * Vector3(1, 2, 3), g * Vector3(1, 2, 3), 1e-3f);
}

TEST(Quaternion, RodriguesMatchesAngleAxis) {
    Vector3 axis = Vector3(1, 2, 3).Normalized();
    Vector3 v{0.3f, -2, 5};
    ExpectNear(Vector3::RotateAroundAxis(v, axis, 37), Quaternion::AngleAxis(37, axis) * v);
    ExpectNear(Vector3::RotateAroundAxis(Vector3::right(), Vector3::up(), 90), Vector3::back());
}

TEST(Quaternion, LookRotationAndFromTo) {
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    // Looking straight up is the awkward case, since the direction is parallel to the usual up
    // vector and the two can't define a sideways axis.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    // Opposite vectors have no single rotation axis, so any half turn that reaches the target will
    // do.
    ExpectNear(Quaternion::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vector3::up(), {0, -1, 0});
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-2);
}

TEST(Matrix4x4, TRSInverseAndProjection) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Vector3 p{4, -5, 6};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.0f, 1, 100);
    // The camera looks down -z, and the near plane at 1 and the far plane at 100 map to depths -1
    // and 1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4);
}

TEST(Geometry, BoundsRayAndPlane) {
    // The second argument is the full size, so the faces lie at -1 and 1 and a ray from x = -5
    // meets the box after 4.
    Bounds b({0, 0, 0}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4);
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d)); // from inside
    EXPECT_FLOAT_EQ(d, 0);
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 1, 0}, {1, 0, 0}), d)); // grazing the top face
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 1.01f, 0}, {1, 0, 0}), d));
    // The box lies behind this ray; hits at negative distances don't count.
    EXPECT_FALSE(b.IntersectRay(Ray({5, 0, 0}, {1, 0, 0}), d));
    Plane ground(Vector3::up(), Vector3{0, 2, 0});
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), d));
    EXPECT_FLOAT_EQ(d, 8);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), d));
}

TEST(Color, HexAndBytes) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF800080", c));
    // Alpha is the last byte pair: FF, 80, 00, 80 become 255, 128, 0, 128.
    EXPECT_EQ(Color32::FromColor(c), Color32(255, 128, 0, 128));
    EXPECT_FALSE(Color::FromHex("FF8000", c));
    EXPECT_FALSE(Color::FromHex("#GG8000", c));
    float h, s, v;
    Color::RGBToHSV({0, 1, 0}, h, s, v);
    // Hue runs from 0 to 1 rather than in degrees, so green sits at a third.
    EXPECT_NEAR(h, 1.0f / 3.0f, 1e-5);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.g, 1, 1e-5);
}
