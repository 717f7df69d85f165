// Creatures with wings: a small songbird, a crane, a butterfly.
#include <cmath>

#include "decoration/CreatureTemplates.h"
#include "decoration/creatures/CreatureModels.h"
#include "engine/math/Quaternion.h"

namespace Verdane::CreatureModels {

using engine::AnimatedProperty;
using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using M = CreatureModel;

namespace {

// A feather blade: a long leaf shape lying along -z from its root, width across x.
std::vector<Vector2> Feather(float length, float width) {
    // The root is at the origin, so a feather turns about the point where it is attached.
    // Feather(6.4, 3.0) is widest a quarter of the way down, 1.5 to either side at z = -1.6, and
    // ends in a point at z = -6.4.
    return {{0, 0}, {width * 0.5f, -length * 0.25f}, {width * 0.45f, -length * 0.7f}, {0, -length}, {-width * 0.45f, -length * 0.7f},
            {-width * 0.5f, -length * 0.25f}};
}

// Places a blade within its part, turned first and then moved, at unchanged size.
Matrix4x4 At(Vector3 p, Vector3 euler) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), Vector3::one()); }

} // namespace

// The legs are shapes of the body and not parts, so they can't swing, and the walk is a hop of the
// whole body. Tail, wings and head are separate parts because clips turn them; their rest angles
// return as first and last keys, so a change in a Part call must be carried into the clips.
CreatureModel Bird(const CreatureStyle& s) {
    M m;
    const Color back = s.Colour("back"), breast = s.Colour("breast"), wing = s.Colour("wing"), beak = s.Colour("beak"),
                leg = s.Colour("legs");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 5.4f, -0.3f}, {3.1f, 3.3f, 4.2f}, back, {-22, 0, 0}, 5, 10);
    m.Ellipsoid(body, {0, 4.9f, 1.3f}, {2.7f, 2.8f, 2.6f}, breast, {-22, 0, 0}, 4, 8);
    for (float side : {1.0f, -1.0f}) m.Limb(body, {side * 1.0f, 2.6f, 0.4f}, {side * 1.2f, 0.1f, 0.9f}, 0.28f, 0.22f, leg, 4);
    // Three toes of length 1.2 fan out from the ankle. The outer ones, at 25 degrees, end about
    // 0.51 to the side and 1.09 ahead of it.
    for (float side : {1.0f, -1.0f})
        for (float toe : {-25.0f, 0.0f, 25.0f})
            m.Limb(body, {side * 1.2f, 0.15f, 0.9f}, {side * 1.2f + std::sin(toe * engine::Mathf::Deg2Rad) * 1.2f, 0.1f, 0.9f + 1.2f * std::cos(toe * engine::Mathf::Deg2Rad)},
                   0.18f, 0.12f, leg, 3);
    const int tail = m.Part("Tail", body, {0, 5.4f, -3.8f}, {-25, 0, 0});
    for (float fan : {-16.0f, 0.0f, 16.0f}) m.Blade(tail, Feather(5.2f, 1.8f), At({}, {0, fan, 0}), wing);
    int wings[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        // Turned 70 degrees about z, the flat blade stands almost on edge against the flank, which
        // is the folded pose. Index 0 is the right wing at +x; the flutter below relies on the
        // same order for its signs.
        wings[k] = m.Part(k == 0 ? "WingR" : "WingL", body, {side * 2.6f, 6.6f, 0.8f}, {-14, side * 6, side * -70});
        m.Blade(wings[k], Feather(6.4f, 3.0f), At({}, {0, 0, 0}), wing);
        // Raised by 0.05 so that the two flat blades don't share a plane and flicker.
        m.Blade(wings[k], Feather(4.6f, 2.2f), At({0, 0.05f, -0.4f}, {0, side * 8, 0}), back);
    }
    const int head = m.Part("Head", body, {0, 8.4f, 2.0f});
    m.Ellipsoid(head, {0, 0.2f, 0.2f}, {2.3f, 2.3f, 2.4f}, back, {}, 5, 10);
    m.Ellipsoid(head, {0, -0.7f, 1.0f}, {1.7f, 1.4f, 1.6f}, breast, {}, 4, 8);
    m.Cone(head, {0, 0.0f, 2.1f}, {0, -0.3f, 4.0f}, 0.55f, beak, 5);
    m.Eyes(head, {1.35f, 0.6f, 1.55f}, 0.42f);

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b / 2.0f, 1.0f, 0.025f));
    m.Animate(M::kIdle, tail, AnimatedProperty::EulerX, M::Wave(b, -25, 6));
    // Birds turn their heads in quick flicks and hold.
    m.SetLength(M::kLookAround, 2.2f);
    // The turns take 0.12 to 0.15 and the holds much longer. The tilt in the next clip line uses
    // matching times, so both movements must be retimed together.
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY,
              M::Keys({{0, 0}, {0.12f, 45}, {0.7f, 45}, {0.82f, -10}, {1.2f, -10}, {1.32f, -42}, {1.9f, -42}, {2.05f, 0}, {2.2f, 0}}));
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerZ, M::Keys({{0, 0}, {0.12f, 12}, {0.7f, 12}, {0.82f, 0}, {1.32f, -10}, {1.9f, -10}, {2.05f, 0}}));
    // A two-footed hop, wings flicking.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.15f * w, -0.3f}, {0.45f * w, 2.2f}, {0.8f * w, 0}, {w, 0}}));
    m.Animate(M::kWalk, tail, AnimatedProperty::EulerX, M::Keys({{0, -25}, {0.45f * w, -5}, {0.85f * w, -30}, {w, -25}}));
    // At half stride the hop is still in the air, so the middle of a cycle is no place to stop.
    m.SetWalkRestsEachCycleOnly();
    // Wings out and a quick flutter.
    m.SetLength(M::kSpecial, 1.4f);
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        std::vector<std::pair<float, float>> flap{{0, side * -70}};
        for (int i = 0; i < 5; ++i) {
            // Five beats, 0.22 apart: the first goes to 25 at 0.15 and to -35 at 0.26, the last at
            // 1.03 and 1.14. Key times must keep rising up to the folding key at 1.4; a sixth beat
            // would still fit, but a seventh would start at 1.47.
            flap.push_back({0.15f + 0.22f * i, side * 25.0f});
            flap.push_back({0.26f + 0.22f * i, side * -35.0f});
        }
        flap.push_back({1.4f, side * -70});
        m.Animate(M::kSpecial, wings[k], AnimatedProperty::EulerZ, M::Keys(flap));
    }
    m.Animate(M::kSpecial, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.3f, 3.5f}, {1.0f, 4.0f}, {1.4f, 0}}));
    return m;
}

// The neck, its upper half and the head form a chain, so a nod at the base carries everything
// above it, while a look round turns the upper half with the head. The body's pivot is on the
// ground and the torso 24 up, so the breathing scale leaves the feet in place.
CreatureModel Crane(const CreatureStyle& s) {
    M m;
    const Color white = s.Colour("plumage"), black = s.Colour("black"), crown = s.Colour("crown"), beakC = s.Colour("beak"),
                leg = s.Colour("legs");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 24.0f, -1.0f}, {5.0f, 4.6f, 9.0f}, white, {-8, 0, 0}, 5, 10);
    const int tail = m.Part("Tail", body, {0, 24.5f, -8.5f}, {-20, 0, 0});
    for (float fan : {-22.0f, -8.0f, 8.0f, 22.0f}) m.Blade(tail, Feather(7.0f, 2.6f), At({}, {0, fan, 0}), black);
    int wings[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        wings[k] = m.Part(k == 0 ? "WingR" : "WingL", body, {side * 4.2f, 26.5f, 3.0f}, {-6, side * 4, side * -78});
        m.Blade(wings[k], Feather(13.0f, 6.0f), At({}, {}), white);
        // The black blade starts at z = -7.5 and ends at -13.5, half a unit past the white one's
        // tip at -13, so the wing ends in black.
        m.Blade(wings[k], Feather(6.0f, 4.0f), At({0, 0.05f, -7.5f}, {}), black);
    }
    int legs[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        // The pivot is the hip at height 21.0 and the toes end 20.9 below it, just above the
        // ground. A swing of 16 degrees in the walk therefore moves the foot about 5.8 units
        // forward and back.
        legs[k] = m.Part(k == 0 ? "LegR" : "LegL", body, {side * 1.6f, 21.0f, 0.5f});
        m.Limb(legs[k], {}, {0, -10.5f, -0.6f}, 0.55f, 0.45f, leg, 4);
        m.Limb(legs[k], {0, -10.5f, -0.6f}, {0, -20.8f, 0.4f}, 0.45f, 0.35f, leg, 4);
        for (float toe : {-30.0f, 0.0f, 30.0f})
            m.Limb(legs[k], {0, -20.8f, 0.4f},
                   {std::sin(toe * engine::Mathf::Deg2Rad) * 2.4f, -20.9f, 0.4f + 2.4f * std::cos(toe * engine::Mathf::Deg2Rad)}, 0.3f, 0.2f, leg, 3);
    }
    const int neck = m.Part("Neck", body, {0, 26.0f, 6.5f}, {-10, 0, 0});
    m.Limb(neck, {}, {0, 6.0f, 2.0f}, 2.0f, 1.4f, white);
    // A collar over the seam: it runs past the joint at 6.0 and is slightly wider there than the
    // end of the white neck, which narrows to 1.4.
    m.Limb(neck, {0, 5.0f, 1.8f}, {0, 6.2f, 2.1f}, 1.5f, 1.45f, black);
    const int upper = m.Part("NeckUpper", neck, {0, 6.0f, 2.0f});
    m.Limb(upper, {}, {0, 5.5f, -0.4f}, 1.4f, 1.2f, black);
    const int head = m.Part("Head", upper, {0, 5.8f, -0.2f});
    m.Ellipsoid(head, {0, 0.4f, 0.8f}, {1.6f, 1.5f, 2.4f}, white, {}, 4, 8);
    m.Ellipsoid(head, {0, 1.6f, 0.6f}, {1.1f, 0.5f, 1.3f}, crown, {}, 3, 6);
    m.Cone(head, {0, 0.2f, 2.6f}, {0, -0.6f, 7.8f}, 0.65f, beakC, 5);
    m.Eyes(head, {1.05f, 0.7f, 1.6f}, 0.35f);

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b, 1.0f, 0.012f));
    m.Animate(M::kIdle, neck, AnimatedProperty::EulerX, M::Wave(b, -10, 3));
    m.SetLength(M::kLookAround, 3.2f);
    m.Animate(M::kLookAround, upper, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.7f, 35}, {1.5f, 35}, {2.2f, -30}, {2.8f, -30}, {3.2f, 0}}));
    // A stately stride: each leg swings in turn, the neck nods with every step.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    m.Animate(M::kWalk, legs[0], AnimatedProperty::EulerX, M::Wave(w, 0, 16));
    m.Animate(M::kWalk, legs[1], AnimatedProperty::EulerX, M::Wave(w, 0, 16, 0.5f));
    // Two steps make one stride, so the neck and the body's rise run at half its length. The -10
    // is the neck's rest angle.
    m.Animate(M::kWalk, neck, AnimatedProperty::EulerX, M::Wave(w / 2.0f, -10, 6));
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Wave(w / 2.0f, 0, 0.5f));
    // The dance: wings spread, two slow beats, a bow.
    m.SetLength(M::kSpecial, 3.0f);
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        m.Animate(M::kSpecial, wings[k], AnimatedProperty::EulerZ,
                  M::Keys({{0, side * -78}, {0.6f, side * 10}, {1.1f, side * -20}, {1.6f, side * 15}, {2.2f, side * -10}, {3.0f, side * -78}}));
    }
    m.Animate(M::kSpecial, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.6f, 2.5f}, {1.6f, 3.0f}, {2.4f, 0}, {3.0f, 0}}));
    // The neck leans back while the wings beat and bows to 25 at 2.5, just after the body has come
    // down at 2.4.
    m.Animate(M::kSpecial, neck, AnimatedProperty::EulerX, M::Keys({{0, -10}, {0.6f, -25}, {2.0f, -20}, {2.5f, 25}, {3.0f, -10}}));
    return m;
}

// The walk clip is flight here. There is no head part, so looking round turns the whole insect.
// Wing angles are mirrored by sign: at 45 degrees the wings stand in a V, near 90 they meet above
// the back and at 0 they lie flat.
CreatureModel Butterfly(const CreatureStyle& s) {
    M m;
    const Color fore = s.Colour("forewing"), hind = s.Colour("hindwing"), spot = s.Colour("spot"), body = s.Colour("body");
    const int root = m.Part("Body", -1, {0, 0.6f, 0});
    m.Limb(root, {0, 0, -2.6f}, {0, 0, 2.0f}, 0.42f, 0.34f, body, 5);
    m.Ellipsoid(root, {0, 0.05f, 2.4f}, {0.55f, 0.55f, 0.55f}, body, {}, 3, 6);
    for (float side : {1.0f, -1.0f}) m.Limb(root, {side * 0.2f, 0.3f, 2.6f}, {side * 1.2f, 1.6f, 5.0f}, 0.08f, 0.08f, body, 3);
    int wings[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        wings[k] = m.Part(k == 0 ? "WingR" : "WingL", root, {side * 0.3f, 0.2f, 0}, {0, 0, side * 45});
        // Takes the outline by value and flips x for the left wing, so one set of points serves
        // both: {6.2, 3.6} becomes {-6.2, 3.6}. The points at x = 0 stay on the hinge.
        auto mirror = [side](std::vector<Vector2> o) {
            for (Vector2& p : o) p.x *= side;
            return o;
        };
        m.Blade(wings[k], mirror({{0, 0.6f}, {1.8f, 3.4f}, {4.6f, 4.6f}, {6.2f, 3.6f}, {5.6f, 1.0f}, {2.6f, -0.6f}, {0, -0.4f}}), Matrix4x4::identity(), fore);
        m.Blade(wings[k], mirror({{0, -0.4f}, {3.0f, -0.8f}, {4.4f, -2.6f}, {3.4f, -4.6f}, {1.2f, -4.4f}, {0, -2.2f}}),
                Matrix4x4::Translate({0, -0.02f, 0}), hind);
        // Hindwing, forewing and spot lie at heights -0.02, 0 and 0.03, which keeps the flat
        // layers from flickering through one another.
        m.Blade(wings[k], mirror({{3.6f, 2.6f}, {4.6f, 3.4f}, {5.2f, 2.6f}, {4.4f, 1.8f}}), Matrix4x4::Translate({0, 0.03f, 0}), spot);
    }
    // Resting: the wings open and close slowly. Flying: quick beats and a bob.
    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    // Centre and swing both change sign for the left wing, so the pair opens and closes together,
    // between 20 and 70 degrees.
    for (int k = 0; k < 2; ++k) m.Animate(M::kIdle, wings[k], AnimatedProperty::EulerZ, M::Wave(b, (k == 0 ? 1 : -1) * 45.0f, (k == 0 ? 1 : -1) * 25.0f));
    m.SetLength(M::kLookAround, 1.2f);
    m.Animate(M::kLookAround, root, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.4f, 15}, {0.8f, -10}, {1.2f, 0}}));
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    for (int k = 0; k < 2; ++k) m.Animate(M::kWalk, wings[k], AnimatedProperty::EulerZ, M::Wave(w, (k == 0 ? 1 : -1) * 45.0f, (k == 0 ? 1 : -1) * 45.0f));
    // The negative swing sets the body against the wings: it sinks towards 0.1 as they rise and
    // lifts towards 1.1 as they beat down.
    m.Animate(M::kWalk, root, AnimatedProperty::PositionY, M::Wave(w, 0.6f, -0.5f));
    m.SetLength(M::kSpecial, 1.0f);
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        // The wings clap at 85, almost upright, and dip to -15, below level, before they settle at
        // the rest angle of 45.
        m.Animate(M::kSpecial, wings[k], AnimatedProperty::EulerZ,
                  M::Keys({{0, side * 45}, {0.15f, side * 85}, {0.3f, side * -15}, {0.45f, side * 85}, {0.6f, side * -15}, {0.8f, side * 75}, {1.0f, side * 45}}));
    }
    return m;
}

} // namespace Verdane::CreatureModels
