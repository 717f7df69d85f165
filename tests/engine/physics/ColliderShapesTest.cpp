/*
 * Casts single rays at sphere, box, plane and mesh colliders and compares the hit or miss,
 * distance, point and normal with hand-computed values. A table holds most cases: each entry
 * builds its shape in an empty world, and one loop casts the ray and checks the result. Separate
 * tests cover the triangle number of a mesh hit and the axis-aligned bounds of transformed shapes.
 * Many cases sit right on a limit, such as a grazed surface, a shared edge or the exact maximum
 * distance, with a near miss beside it.
 */
#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// One ray against one scene. The name goes into failure messages, since the loop's line number is
// the same for every case.
struct RayCase {
    const char* what;
    // Fills an empty world for this case. It can also change the transform or collider settings
    // after creating the shape, before the ray is cast.
    std::function<void(World&)> build;
    Vector3 origin, dir;
    // Inclusive: a sphere of radius 2 centred at 10 is hit at distance 8 with a limit of 8, and
    // missed with 7.99.
    float maxDistance;
    bool hit;
    // Distance and normal are read only when a hit is expected; entries for misses fill them with
    // zeros.
    float distance;
    Vector3 normal;
};

// For the box turned 30 degrees: its face is 1 from the centre, but a ray aimed at the centre
// crosses that distance at a slant. It meets the face 1 / cos 30, about 1.155, before the centre,
// so at about 8.845 from z = -10.
const float kCos30 = std::cos(30.0f * Mathf::Deg2Rad);

// Distances follow from the scaled shape. The sphere scaled (1, 2, 1) has radius 2 and is met at
// 10 - 2 = 8; the unit box scaled by 6 along z reaches 3 towards the ray, giving 20 - 3 = 17. Rays
// that start inside a closed shape miss it unless the entry turns on hits from inside.
const RayCase kCases[] = {
    // Spheres: radius scaled by the largest axis of the lossy scale.
    {"sphere ahead, scaled", [](World& w) { w.Sphere("S", {0, 0, 10}, 1)->transform()->SetLocalScale({1, 2, 1}); },
     {0, 0, 0}, {0, 0, 1}, Mathf::Infinity, true, 8, {0, 0, -1}},
    {"sphere centre offset under a scaled parent",
     [](World& w) {
         SceneObject* p = w.Place("P", {0, 0, 0});
         // The parent's scale applies to both the offset and the radius: 2 * 3 = 6 and 0.5 * 3 =
         // 1.5. From z = -4 the near surface is 6 - 1.5 + 4 = 8.5 away.
         p->transform()->SetLocalScale({3, 3, 3});
         SceneObject* c = w.scene.CreateObject("C", p->transform());
         auto* s = c->AddComponent<SphereCollider>();
         s->center = {0, 0, 2}; // world (0, 0, 6), radius 1.5
         s->radius = 0.5f;
     },
     {0, 0, -4}, {0, 0, 1}, Mathf::Infinity, true, 8.5f, {0, 0, -1}},
    {"ray starting inside a sphere", [](World& w) { w.Sphere("S", {0, 0, 0}, 2); }, {0.5f, 0, 0}, {1, 0, 0},
     Mathf::Infinity, false, 0, {}},
    {"inside a sphere that is met from inside",
     [](World& w) { w.Sphere("S", {0, 0, 0}, 2)->hitFromInside = true; }, {0.5f, 0, 0}, {1, 0, 0},
     Mathf::Infinity, true, 1.5f, {-1, 0, 0}},
    {"sphere behind the ray", [](World& w) { w.Sphere("S", {0, 0, -5}, 1); }, {0, 0, 0}, {0, 0, 1},
     Mathf::Infinity, false, 0, {}},
    {"sphere grazed", [](World& w) { w.Sphere("S", {0, 0, 0}, 1); }, {-5, 1, 0}, {1, 0, 0}, Mathf::Infinity,
     true, 5, {0, 1, 0}},
    {"sphere just missed", [](World& w) { w.Sphere("S", {0, 0, 0}, 1); }, {-5, 1.001f, 0}, {1, 0, 0},
     Mathf::Infinity, false, 0, {}},
    {"sphere at exactly max distance", [](World& w) { w.Sphere("S", {0, 0, 10}, 2); }, {0, 0, 0}, {0, 0, 1}, 8,
     true, 8, {0, 0, -1}},
    {"sphere beyond max distance", [](World& w) { w.Sphere("S", {0, 0, 10}, 2); }, {0, 0, 0}, {0, 0, 1}, 7.99f,
     false, 0, {}},
    // Boxes: oriented and scaled by the transform.
    {"box scaled unevenly", [](World& w) { w.Box("B", {0, 0, 20}, {1, 1, 1})->transform()->SetLocalScale({2, 4, 6}); },
     {0, 0, 0}, {0, 0, 1}, Mathf::Infinity, true, 17, {0, 0, -1}},
    {"box turned 30 degrees", [](World& w) { w.Box("B", {0, 0, 0}, {2, 2, 2})->transform()->SetEulerAngles({0, 30, 0}); },
     {0, 0, -10}, {0, 0, 1}, Mathf::Infinity, true, 10 - 1 / kCos30, {-0.5f, 0, -kCos30}},
    {"box with a centre offset", [](World& w) { w.Box("B", {0, 0, 0}, {2, 2, 2})->center = {0, 5, 0}; },
     {0, 0, 0}, {0, 1, 0}, Mathf::Infinity, true, 4, {0, -1, 0}},
    {"ray starting inside a box", [](World& w) { w.Box("B", {0, 0, 0}, {2, 2, 2}); }, {0.2f, 0.3f, 0}, {0, 0, 1},
     Mathf::Infinity, false, 0, {}},
    {"ray leaving a box from its face", [](World& w) { w.Box("B", {0, 0, 0}, {2, 2, 2}); }, {0, 0, 1}, {0, 0, 1},
     Mathf::Infinity, false, 0, {}},
    {"box grazed along its top face", [](World& w) { w.Box("B", {0, 0, 0}, {2, 2, 2}); }, {-5, 1, 0}, {1, 0, 0},
     Mathf::Infinity, true, 4, {-1, 0, 0}},
    {"box beyond max distance", [](World& w) { w.Box("B", {0, 0, 10}, {2, 2, 2}); }, {0, 0, 0}, {0, 0, 1}, 8.5f,
     false, 0, {}},
    {"box flattened to nothing", [](World& w) { w.Box("B", {0, 0, 10}, {2, 2, 2})->transform()->SetLocalScale({1, 0, 1}); },
     {0, 0, 0}, {0, 0, 1}, Mathf::Infinity, false, 0, {}},
    // Planes: met from both sides, the normal facing the ray.
    {"infinite plane from above", [](World& w) { w.Place("P", {0, -2, 0})->AddComponent<PlaneCollider>(); },
     {30, 5, -40}, {0, -1, 0}, Mathf::Infinity, true, 7, {0, 1, 0}},
    {"infinite plane from below", [](World& w) { w.Place("P", {0, -2, 0})->AddComponent<PlaneCollider>(); },
     {0, -5, 0}, {0, 1, 0}, Mathf::Infinity, true, 3, {0, -1, 0}},
    {"ray parallel to a plane", [](World& w) { w.Place("P", {0, -2, 0})->AddComponent<PlaneCollider>(); },
     {0, 5, 0}, {1, 0, 0}, Mathf::Infinity, false, 0, {}},
    {"bounded plane stood up facing -z",
     [](World& w) {
         auto* p = w.Place("P", {0, 0, 0})->AddComponent<PlaneCollider>();
         // An unturned plane faces +y; turning it -90 about x points that normal at -z, towards
         // the ray.
         p->transform()->SetEulerAngles({-90, 0, 0});
         p->bounded = true;
         // A full size of 2 reaches 1 to each side of the centre, so the ray at (0.5, 0.5) lies
         // inside the edge.
         p->size = {2, 2};
     },
     {0.5f, 0.5f, -5}, {0, 0, 1}, Mathf::Infinity, true, 5, {0, 0, -1}},
    {"bounded plane missed beside its edge",
     [](World& w) {
         auto* p = w.Place("P", {0, 0, 0})->AddComponent<PlaneCollider>();
         p->transform()->SetEulerAngles({-90, 0, 0});
         p->bounded = true;
         // The ray passes at x = 1.5, beyond the half size of 1. Without the bounds this same ray
         // would hit.
         p->size = {2, 2};
     },
     {1.5f, 0, -5}, {0, 0, 1}, Mathf::Infinity, false, 0, {}},
    // Meshes: front faces only unless asked otherwise.
    {"mesh quad from its front", [](World& w) { w.Quad("M", {0, 3, 0})->transform()->SetLocalScale({2, 1, 2}); },
     {1.5f, 10, 1.5f}, {0, -1, 0}, Mathf::Infinity, true, 7, {0, 1, 0}},
    {"mesh quad from behind", [](World& w) { w.Quad("M", {0, 3, 0}); }, {0.5f, -10, 0.5f}, {0, 1, 0},
     Mathf::Infinity, false, 0, {}},
    {"mesh quad from behind, back faces on", [](World& w) { w.Quad("M", {0, 3, 0})->hitBackfaces = true; },
     {0.5f, -10, 0.5f}, {0, 1, 0}, Mathf::Infinity, true, 13, {0, -1, 0}},
    {"mesh quad on the shared diagonal", [](World& w) { w.Quad("M", {0, 0, 0}); }, {0.25f, 4, 0.25f}, {0, -1, 0},
     Mathf::Infinity, true, 4, {0, 1, 0}},
    {"mesh quad at its corner", [](World& w) { w.Quad("M", {0, 0, 0}); }, {1, 4, 1}, {0, -1, 0},
     Mathf::Infinity, true, 4, {0, 1, 0}},
    {"mesh quad missed", [](World& w) { w.Quad("M", {0, 0, 0}); }, {1.01f, 4, 0}, {0, -1, 0}, Mathf::Infinity,
     false, 0, {}},
    {"mesh quad turned to face +x", [](World& w) { w.Quad("M", {5, 0, 0})->transform()->SetEulerAngles({0, 0, -90}); },
     {10, 0.5f, 0.5f}, {-1, 0, 0}, Mathf::Infinity, true, 5, {1, 0, 0}},
    {"closed mesh from outside", [](World& w) { w.CubeMesh("M", {0, 0, 10}); }, {0, 0, 0}, {0, 0, 1},
     Mathf::Infinity, true, 9, {0, 0, -1}},
    {"closed mesh from inside", [](World& w) { w.CubeMesh("M", {0, 0, 10}); }, {0, 0, 10}, {0, 0, 1},
     Mathf::Infinity, false, 0, {}},
    {"closed mesh beyond max distance", [](World& w) { w.CubeMesh("M", {0, 0, 10}); }, {0, 0, 0}, {0, 0, 1}, 8.9f,
     false, 0, {}},
};

} // namespace

TEST(ColliderShapes, RaysAgainstEachShape) {
    for (const RayCase& c : kCases) {
        // A new world for each case keeps the shapes of earlier entries out of the ray's way.
        World w;
        c.build(w);
        RaycastHit hit;
        bool got = Physics::Raycast(w.scene, Ray(c.origin, c.dir), hit, c.maxDistance);
        // A wrong hit or miss ends the test here, because the hit details would mean nothing after
        // it.
        ASSERT_EQ(got, c.hit) << c.what;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        // Adds the case name to failures raised inside ExpectNear, which isn't given it.
        SCOPED_TRACE(c.what);
        // The point is rebuilt from the expected distance along a unit direction, so distance and
        // point must agree with each other as well as with the table.
        ExpectNear(hit.point, c.origin + c.dir.Normalized() * c.distance);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.gameObject(), hit.collider->gameObject());
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

TEST(ColliderShapes, MeshHitReportsItsTriangle) {
    World w;
    w.Quad("M", {0, 0, 0});
    RaycastHit hit;
    // The two triangles meet along the diagonal x = z. This ray lands where z is greater than x
    // and the next one where x is greater, so each must report a different triangle.
    ASSERT_TRUE(Physics::Raycast(w.scene, Ray({-0.5f, 1, 0.5f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast(w.scene, Ray({0.5f, 1, -0.5f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.triangleIndex, 1);
}

TEST(ColliderShapes, Bounds) {
    World w;
    auto* b = w.Box("B", {1, 2, 3}, {2, 2, 2});
    // Turned 45 degrees about y, a half size of 1 spans cos 45 + sin 45 = √2 along both x and z,
    // while the height stays the same.
    b->transform()->SetEulerAngles({0, 45, 0});
    Bounds bb = b->bounds();
    ExpectNear(bb.center, {1, 2, 3});
    ExpectNear(bb.extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
    auto* s = w.Sphere("S", {0, 0, 0}, 1);
    // The radius takes the largest scale by size, ignoring sign, so -3 gives 3 on every axis
    // rather than a negative extent or the 2 from z.
    s->transform()->SetLocalScale({1, -3, 2});
    ExpectNear(s->bounds().extents, {3, 3, 3});
    auto* q = w.Quad("Q", {0, 5, 0});
    q->transform()->SetLocalScale({2, 1, 3});
    // A flat quad keeps zero thickness in its bounds, so code that uses them must cope with an
    // empty axis.
    ExpectNear(q->bounds().extents, {2, 0, 3});
}
