// Furred creatures and a beetle: rabbit, fox, squirrel, beetle.
#include <cmath>

#include "decoration/CreatureTemplates.h"
#include "decoration/creatures/CreatureModels.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Verdane::CreatureModels {

using engine::AnimatedProperty;
using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using M = CreatureModel;

// Builds the sitting shape first, then keys four clips against the part numbers that Part
// returned, so a parent has to be made before its children: the head hangs from the body, the nose
// and ears from the head. Front is +z and up is +y. An animated value replaces the part's rest
// value instead of adding to it, which is why the ear waves are centred on the -12 the ears are
// built with.
CreatureModel Rabbit(const CreatureStyle& s) {
    M m;
    const Color fur = s.Colour("fur"), pale = s.Colour("pale"), inner = s.Colour("innerEar"), nose = s.Colour("nose");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 5.2f, -0.8f}, {4.3f, 4.6f, 5.8f}, fur, {-28, 0, 0}, 5, 10);
    m.Ellipsoid(body, {0, 4.6f, 1.6f}, {3.2f, 3.6f, 3.0f}, pale, {-28, 0, 0}, 4, 8);
    // Only x changes sign between the passes, so both flanks stay mirror images.
    for (float side : {1.0f, -1.0f}) {
        m.Ellipsoid(body, {side * 3.0f, 3.0f, -2.2f}, {2.2f, 3.0f, 4.0f}, fur, {-15, 0, 0}, 4, 8);
        m.Ellipsoid(body, {side * 3.2f, 0.6f, 1.2f}, {1.3f, 0.7f, 3.2f}, fur, {}, 3, 6);
        m.Ellipsoid(body, {side * 1.3f, 1.0f, 3.8f}, {0.9f, 1.2f, 1.0f}, pale, {}, 3, 6);
    }
    m.Ellipsoid(body, {0, 3.4f, -6.4f}, {1.8f, 1.8f, 1.6f}, pale, {}, 3, 6);
    const int head = m.Part("Head", body, {0, 9.6f, 2.8f});
    m.Ellipsoid(head, {0, 0.4f, 0.4f}, {3.1f, 2.9f, 3.4f}, fur, {}, 5, 10);
    m.Ellipsoid(head, {0, -0.6f, 2.6f}, {1.9f, 1.5f, 1.6f}, pale, {}, 4, 8);
    m.Eyes(head, {1.95f, 1.0f, 1.95f}, 0.6f);
    const int snout = m.Part("Nose", head, {0, -0.2f, 3.9f});
    m.Ellipsoid(snout, {}, {0.55f, 0.4f, 0.4f}, nose, {}, 3, 6);
    int ears[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        // Pitch -12 leans an ear back, and the roll flips with the side so that both tips tilt
        // outward: -12 on the right, +12 on the left. The joint is at the ear's root and the shape
        // is centred 3.6 above it, so a turn swings the whole ear.
        ears[k] = m.Part(k == 0 ? "EarR" : "EarL", head, {side * 1.3f, 2.4f, -0.6f}, {-12, 0, side * -12});
        m.Ellipsoid(ears[k], {0, 3.6f, 0}, {1.15f, 3.9f, 0.55f}, fur, {}, 4, 8);
        m.Ellipsoid(ears[k], {0, 3.6f, 0.3f}, {0.7f, 3.2f, 0.35f}, inner, {}, 3, 6);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    // Six twitches fit exactly into the clip's length b, so the nose is back where it began when
    // the clip repeats; a divisor that is not whole would jump at the seam.
    m.Animate(M::kIdle, snout, AnimatedProperty::ScaleY, M::Wave(b / 6.0f, 1.0f, 0.25f));
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b, 1.0f, 0.02f));
    m.Animate(M::kIdle, ears[0], AnimatedProperty::EulerX, M::Wave(b, -12, 3));
    // Half a period behind the right ear, so one leans forward while the other leans back, both
    // between -15 and -9.
    m.Animate(M::kIdle, ears[1], AnimatedProperty::EulerX, M::Wave(b, -12, 3, 0.5f));
    m.SetLength(M::kLookAround, 2.8f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.4f, 30}, {1.2f, 30}, {1.6f, -26}, {2.4f, -26}, {2.8f, 0}}));
    // Only the right ear has keys here: it turns with the first glance and has swung to -10 by
    // 1.6, when the head faces the other way.
    m.Animate(M::kLookAround, ears[0], AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.4f, 25}, {1.6f, -10}, {2.8f, 0}}));
    // A hop: the haunches push, the ears stream back.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    // Key times are fractions of the stride, so a new stride rescales the hop and keeps its shape:
    // with a stride of 0.8 the 4-unit peak falls at 0.36. The -0.4 is the crouch, and the flat
    // stretch from 0.8 w to w is the pause on the ground before the next hop.
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.15f * w, -0.4f}, {0.45f * w, 4.0f}, {0.8f * w, 0}, {w, 0}}));
    m.Animate(M::kWalk, body, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.3f * w, 14}, {0.6f * w, -6}, {0.85f * w, 0}, {w, 0}}));
    for (int k = 0; k < 2; ++k) m.Animate(M::kWalk, ears[k], AnimatedProperty::EulerX, M::Keys({{0, -12}, {0.4f * w, -40}, {0.8f * w, -12}, {w, -12}}));
    // The body is at its rest height and pitch at both ends of the stride but 4 units up at 0.45
    // w, so any change to the hop keys has to keep the two ends at rest.
    m.SetWalkRestsEachCycleOnly();
    // Up on the hind legs to look far, ears pricked.
    m.SetLength(M::kSpecial, 2.4f);
    m.Animate(M::kSpecial, body, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.4f, -22}, {1.8f, -22}, {2.3f, 0}, {2.4f, 0}}));
    // The pitch turns about the body's origin at ground level and so pushes the hindquarters down:
    // the tail's centre, 3.4 high and 6.4 behind, would drop to about 0.75. The 2.2 lift makes up
    // for that and shares the pitch's key times, so the two have to be edited together.
    m.Animate(M::kSpecial, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.4f, 2.2f}, {1.8f, 2.2f}, {2.3f, 0}, {2.4f, 0}}));
    for (int k = 0; k < 2; ++k) m.Animate(M::kSpecial, ears[k], AnimatedProperty::EulerX, M::Keys({{0, -12}, {0.4f, 6}, {1.8f, 6}, {2.4f, -12}}));
    return m;
}

// Legs, tail and head all hang from the body, so the body's keys carry the whole animal and the
// other parts add only their own swing. The legs are separate parts, where the rabbit's are shaped
// into its body, because the trot turns each one from its hip.
CreatureModel Fox(const CreatureStyle& s) {
    M m;
    const Color fur = s.Colour("fur"), white = s.Colour("white"), dark = s.Colour("dark");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 11.0f, -0.5f}, {3.9f, 4.2f, 9.0f}, fur, {-4, 0, 0}, 5, 10);
    m.Ellipsoid(body, {0, 10.0f, 5.6f}, {3.0f, 3.6f, 3.2f}, white, {-20, 0, 0}, 4, 8);
    int legs[4];
    // The order is right front, left front, right back, left back, and names follows it. Code
    // below relies on it: i < 2 picks the front legs for their shape and for the pounce, and the
    // trot pairs 0 with 3 and 1 with 2.
    const Vector3 hips[4] = {{2.2f, 9.0f, 6.0f}, {-2.2f, 9.0f, 6.0f}, {2.3f, 9.5f, -6.2f}, {-2.3f, 9.5f, -6.2f}};
    const char* names[4] = {"LegFR", "LegFL", "LegBR", "LegBL"};
    for (int i = 0; i < 4; ++i) {
        legs[i] = m.Part(names[i], body, hips[i]);
        const bool front = i < 2;
        m.Limb(legs[i], {}, {0, -5.0f, front ? 0.2f : -0.8f}, front ? 1.2f : 1.7f, 0.8f, fur, 5);
        // The lower leg starts at the very point where the upper one ends, so both offsets have to
        // change together or the joint comes apart.
        m.Limb(legs[i], {0, -5.0f, front ? 0.2f : -0.8f}, {0, -8.9f, front ? 0.4f : 0.2f}, 0.75f, 0.6f, dark, 5);
        m.Ellipsoid(legs[i], {0, -8.9f, 0.9f}, {0.85f, 0.45f, 1.3f}, dark, {}, 3, 6);
    }
    // A positive pitch raises what lies behind a joint, so 28 carries the white tip, 10.6 behind,
    // about 5 units up.
    const int tail = m.Part("Tail", body, {0, 12.2f, -8.6f}, {28, 0, 0});
    m.Ellipsoid(tail, {0, 0, -5.0f}, {2.6f, 2.6f, 6.2f}, fur, {}, 4, 8);
    m.Ellipsoid(tail, {0, 0, -10.6f}, {1.6f, 1.6f, 2.2f}, white, {}, 3, 6);
    const int head = m.Part("Head", body, {0, 14.4f, 8.2f});
    m.Ellipsoid(head, {0, 0.4f, 0.6f}, {3.3f, 2.9f, 3.0f}, fur, {}, 5, 10);
    m.Ellipsoid(head, {0, -0.9f, 1.6f}, {2.6f, 1.6f, 2.2f}, white, {}, 4, 8);
    m.Cone(head, {0, -0.2f, 2.0f}, {0, -0.8f, 6.6f}, 1.5f, fur, 6);
    m.Ellipsoid(head, {0, -0.75f, 6.5f}, {0.6f, 0.5f, 0.5f}, dark, {}, 3, 6);
    m.Eyes(head, {1.6f, 1.1f, 2.6f}, 0.5f);
    for (float side : {1.0f, -1.0f}) {
        m.Cone(head, {side * 1.9f, 2.2f, -0.2f}, {side * 2.7f, 6.2f, -0.4f}, 1.4f, fur, 4);
        m.Cone(head, {side * 1.95f, 2.4f, 0.2f}, {side * 2.6f, 5.4f, 0.1f}, 0.8f, dark, 4);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b, 1.0f, 0.015f));
    m.Animate(M::kIdle, tail, AnimatedProperty::EulerY, M::Wave(b, 0, 10));
    m.SetLength(M::kLookAround, 3.0f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.5f, 35}, {1.3f, 35}, {1.8f, -30}, {2.6f, -30}, {3.0f, 0}}));
    // The tilt changes at the same moments as the yaw, so both read as one move; while the yaw
    // holds at 35 the tilt still creeps from 10 to 12.
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerZ, M::Keys({{0, 0}, {0.5f, 10}, {1.3f, 12}, {1.8f, -6}, {2.6f, -8}, {3.0f, 0}}));
    // A trot: diagonal pairs together, a light bob, the tail streaming.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    // Right front and left back swing together, the other two half a stride later, each 26 degrees
    // to either side of hanging straight down.
    for (int i = 0; i < 4; ++i) m.Animate(M::kWalk, legs[i], AnimatedProperty::EulerX, M::Wave(w, 0, 26, (i == 0 || i == 3) ? 0.0f : 0.5f));
    // Each diagonal pair takes one step per stride, so the body bobs twice and the period is half
    // the stride.
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Wave(w / 2.0f, 0, 0.6f));
    // Centred on the tail's built-in pitch of 28; a centre of 0 would drop the tail level as soon
    // as the trot begins.
    m.Animate(M::kWalk, tail, AnimatedProperty::EulerX, M::Wave(w / 2.0f, 28, -4));
    // The pounce: up, arching, nose first into the soil, and back.
    m.SetLength(M::kSpecial, 1.8f);
    m.Animate(M::kSpecial, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.25f, -1.5f}, {0.7f, 9.0f}, {1.1f, 0.5f}, {1.5f, 0}, {1.8f, 0}}));
    // The steepest nose-down angle, 32 at 1.05, comes just before the body is down at 1.1, so the
    // snout leads the landing. The -12 at 0.25 lifts the nose during the crouch.
    m.Animate(M::kSpecial, body, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.25f, -12}, {0.7f, 10}, {1.05f, 32}, {1.5f, 0}, {1.8f, 0}}));
    // Only the front legs have keys of their own; a negative pitch swings a hanging leg forward,
    // so they reach ahead at the top of the leap.
    for (int i = 0; i < 2; ++i) m.Animate(M::kSpecial, legs[i], AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.7f, -50}, {1.1f, -30}, {1.6f, 0}}));
    return m;
}

// Sits like the rabbit, with hind legs shaped into the body, but tail and paws are parts of their
// own: the tail sways as one piece from its root, and the paws rise to the mouth without moving
// the chest.
CreatureModel Squirrel(const CreatureStyle& s) {
    M m;
    const Color fur = s.Colour("fur"), pale = s.Colour("pale"), dark = s.Colour("dark"), nut = s.Colour("acorn"), cap = s.Colour("cap");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 5.2f, -0.4f}, {3.1f, 4.2f, 3.9f}, fur, {-30, 0, 0}, 5, 10);
    m.Ellipsoid(body, {0, 5.0f, 1.4f}, {2.2f, 3.2f, 2.0f}, pale, {-30, 0, 0}, 4, 8);
    for (float side : {1.0f, -1.0f}) {
        m.Ellipsoid(body, {side * 2.3f, 2.4f, -1.2f}, {1.6f, 2.2f, 3.0f}, fur, {-10, 0, 0}, 4, 8);
        m.Ellipsoid(body, {side * 2.3f, 0.4f, 1.0f}, {0.9f, 0.45f, 2.2f}, fur, {}, 3, 6);
    }
    // Paws holding an acorn up to the chest.
    const int paws = m.Part("Paws", body, {0, 6.6f, 2.8f});
    for (float side : {1.0f, -1.0f}) m.Limb(paws, {side * 1.3f, 0.6f, -0.8f}, {side * 0.5f, -0.2f, 0.6f}, 0.5f, 0.4f, fur, 4);
    m.Ellipsoid(paws, {0, -0.2f, 1.0f}, {0.9f, 1.1f, 0.9f}, nut, {}, 4, 6);
    m.Ellipsoid(paws, {0, 0.6f, 1.0f}, {1.0f, 0.5f, 1.0f}, cap, {}, 3, 6);
    // The tail: an S of puffs curling up behind the back.
    const int tail = m.Part("Tail", body, {0, 2.2f, -3.6f});
    // Ten puffs, both ends included, with t running from 0 to 1. The divisor, the loop bound and
    // the i == 9 test for the pale tip belong together.
    for (int i = 0; i <= 9; ++i) {
        const float t = static_cast<float>(i) / 9.0f;
        // Height grows evenly while z bends: -1 at the root, about -3.1 at i = 4, where the sine
        // pushes furthest back, and about +3.1 at the tip, where the sine has turned negative and
        // the t * t term adds 2.6. That brings the tip forward over the back.
        const Vector3 at{0, 12.0f * t, -2.6f * std::sin(engine::Mathf::PI * t * 1.2f) - 1.0f + 2.6f * t * t};
        // The radius is 2.2 at both ends and nearly 3.2 in the middle, wide enough for
        // neighbouring puffs to overlap.
        const float r = 2.2f + 1.0f * std::sin(engine::Mathf::PI * t);
        m.Ellipsoid(tail, at, {r * 0.9f, r, r}, i == 9 ? pale : fur, {}, 4, 8);
    }
    const int head = m.Part("Head", body, {0, 9.6f, 1.8f});
    m.Ellipsoid(head, {0, 0.3f, 0.4f}, {2.5f, 2.4f, 2.7f}, fur, {}, 5, 10);
    m.Ellipsoid(head, {0, -0.6f, 2.0f}, {1.5f, 1.3f, 1.5f}, pale, {}, 4, 8);
    m.Ellipsoid(head, {0, -0.3f, 3.4f}, {0.45f, 0.35f, 0.35f}, dark, {}, 3, 6);
    m.Eyes(head, {1.5f, 0.9f, 1.8f}, 0.55f);
    for (float side : {1.0f, -1.0f}) {
        m.Cone(head, {side * 1.4f, 2.0f, -0.2f}, {side * 1.9f, 4.4f, -0.6f}, 0.8f, fur, 4);
        m.Cone(head, {side * 1.9f, 4.2f, -0.6f}, {side * 2.1f, 5.4f, -0.8f}, 0.35f, dark, 3);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b / 2.0f, 1.0f, 0.02f));
    m.Animate(M::kIdle, tail, AnimatedProperty::EulerX, M::Wave(b, 0, 5));
    m.SetLength(M::kLookAround, 2.0f);
    // The head crosses from 40 to -38 in 0.1, where the rabbit takes 0.4 for its turn; the long
    // holds between make the glances jerky.
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY,
              M::Keys({{0, 0}, {0.1f, 40}, {0.7f, 40}, {0.8f, -38}, {1.5f, -38}, {1.65f, 0}, {2.0f, 0}}));
    // Bounding: a leap with the tail flowing behind.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.15f * w, -0.3f}, {0.45f * w, 3.4f}, {0.8f * w, 0}, {w, 0}}));
    m.Animate(M::kWalk, body, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.35f * w, 20}, {0.7f * w, -4}, {w, 0}}));
    // The tail stands upright from its root, so -28 leans it back, furthest at 0.45 w when the
    // body is at its highest, and 6 lets it swing forward past rest on landing.
    m.Animate(M::kWalk, tail, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.45f * w, -28}, {0.85f * w, 6}, {w, 0}}));
    m.SetWalkRestsEachCycleOnly();
    // Nibbling the acorn: quick nods with the paws at the mouth.
    m.SetLength(M::kSpecial, 1.8f);
    std::vector<std::pair<float, float>> nods{{0, 0}};
    // Gives 14, 4, 14, 4, 14, 4 at 0.15, 0.4, 0.65, 0.9, 1.15 and 1.4. The times have to rise and
    // stay below the closing key at 1.8.
    for (int i = 0; i < 6; ++i) nods.push_back({0.15f + 0.25f * i, i % 2 ? 4.0f : 14.0f});
    nods.push_back({1.8f, 0});
    m.Animate(M::kSpecial, head, AnimatedProperty::EulerX, M::Keys(nods));
    // 6.6 is the height at which the paws part is built; if that moves, the first and last keys
    // have to move with it or the paws jump.
    m.Animate(M::kSpecial, paws, AnimatedProperty::PositionY, M::Keys({{0, 6.6f}, {0.2f, 7.6f}, {1.5f, 7.6f}, {1.8f, 6.6f}}));
    return m;
}

// The body's origin is at its middle, 2.6 up, not on the ground as with the mammals, so children's
// heights count from there and the walking roll turns about the beetle's centre.
CreatureModel Beetle(const CreatureStyle& s) {
    M m;
    const Color shell = s.Colour("shell"), sheen = s.Colour("sheen"), dark = s.Colour("dark"), wingC = s.Colour("wings");
    const int body = m.Part("Body", -1, {0, 2.6f, 0});
    m.Ellipsoid(body, {0, 0, -0.8f}, {3.0f, 1.6f, 4.8f}, dark, {}, 4, 8);
    m.Ellipsoid(body, {0, 0.6f, 3.6f}, {2.7f, 1.5f, 1.9f}, shell, {}, 4, 8);
    // Folded flight wings under the cases, spreading when they open.
    int flight[2], cases[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        flight[k] = m.Part(k == 0 ? "WingR" : "WingL", body, {side * 0.3f, 1.0f, 1.6f}, {0, side * -8, 0});
        m.Blade(flight[k], {{0, 0}, {side * 1.6f, -1.5f}, {side * 1.8f, -5.5f}, {side * 0.6f, -6.6f}, {0, -4.0f}}, Matrix4x4::identity(), wingC);
        // The hinge is at the front near the midline and the shell's centre lies 1.45 outward from
        // it, so a roll swings the case up from the seam between the two.
        cases[k] = m.Part(k == 0 ? "CaseR" : "CaseL", body, {side * 0.05f, 0.8f, 2.2f});
        m.Ellipsoid(cases[k], {side * 1.45f, 0.2f, -3.0f}, {1.6f, 1.55f, 3.9f}, shell, {0, side * -3, 0}, 4, 8);
        m.Ellipsoid(cases[k], {side * 1.3f, 1.2f, -2.4f}, {0.7f, 0.4f, 1.9f}, sheen, {0, side * -3, 0}, 3, 6);
    }
    const int head = m.Part("Head", body, {0, 0.2f, 5.4f});
    m.Ellipsoid(head, {0, 0, 0.6f}, {1.7f, 1.2f, 1.4f}, dark, {}, 4, 8);
    m.Eyes(head, {1.2f, 0.3f, 1.2f}, 0.35f);
    int antennae[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        // Pitch -30 raises the forward-pointing feeler and the mirrored yaw spreads the pair; the
        // idle wave is centred on the same -30.
        antennae[k] = m.Part(k == 0 ? "AntennaR" : "AntennaL", head, {side * 0.6f, 0.6f, 1.6f}, {-30, side * 25, 0});
        m.Limb(antennae[k], {}, {0, 0, 2.4f}, 0.16f, 0.12f, dark, 3);
        m.Limb(antennae[k], {0, 0, 2.4f}, {side * 0.6f, 0.6f, 3.6f}, 0.12f, 0.2f, dark, 3);
    }
    int legs[6];
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // The integer division comes before the cast and gives the row: legs 0 and 1 sit at z 2.8,
        // 2 and 3 at 0.2, 4 and 5 at -2.4.
        const float z = 2.8f - 2.6f * static_cast<float>(i / 2);
        legs[i] = m.Part("Leg" + std::to_string(i), body, {side * 1.8f, -0.6f, z});
        // Front legs reach forward, hind legs backward and the middle pair straight out. Every
        // foot ends 0.1 above the ground: 2.6 - 0.6 - 1.9.
        const float reach = i / 2 == 1 ? 0.0f : (i < 2 ? 1.4f : -1.4f);
        m.Limb(legs[i], {}, {side * 1.7f, 0.7f, reach * 0.5f}, 0.4f, 0.32f, dark, 4);
        m.Limb(legs[i], {side * 1.7f, 0.7f, reach * 0.5f}, {side * 2.5f, -1.9f, reach}, 0.32f, 0.24f, dark, 4);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    for (int k = 0; k < 2; ++k) m.Animate(M::kIdle, antennae[k], AnimatedProperty::EulerX, M::Wave(b, -30, 8, 0.5f * k));
    m.SetLength(M::kLookAround, 2.0f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.5f, 18}, {1.0f, 18}, {1.4f, -16}, {1.8f, -16}, {2.0f, 0}}));
    // Six legs in two tripods.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    for (int i = 0; i < 6; ++i) {
        const bool first = (i == 0 || i == 3 || i == 4);
        m.Animate(M::kWalk, legs[i], AnimatedProperty::EulerY, M::Wave(w, 0, 18, first ? 0.0f : 0.5f));
    }
    m.Animate(M::kWalk, body, AnimatedProperty::EulerZ, M::Wave(w, 0, 2));
    // The cases lift and the wings spread, a buzz, and they fold away.
    m.SetLength(M::kSpecial, 2.2f);
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        m.Animate(M::kSpecial, cases[k], AnimatedProperty::EulerZ, M::Keys({{0, 0}, {0.4f, side * 40}, {1.7f, side * 40}, {2.1f, 0}, {2.2f, 0}}));
        m.Animate(M::kSpecial, cases[k], AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.4f, -20}, {1.7f, -20}, {2.1f, 0}}));
        // Starts and ends on the -8 yaw the wings are built with; the swings between 35 and 50 are
        // the buzz.
        m.Animate(M::kSpecial, flight[k], AnimatedProperty::EulerY,
                  M::Keys({{0, side * -8}, {0.5f, side * 45}, {0.7f, side * 35}, {0.9f, side * 50}, {1.1f, side * 35}, {1.3f, side * 50}, {1.7f, side * 40}, {2.1f, side * -8}}));
    }
    return m;
}

} // namespace Verdane::CreatureModels
