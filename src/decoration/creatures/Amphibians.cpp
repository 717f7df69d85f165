// Creatures of the ground and the water's edge: frog, snail, turtle, lizard.
#include <cmath>

#include "decoration/CreatureTemplates.h"
#include "decoration/creatures/CreatureModels.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Verdane::CreatureModels {

using engine::AnimatedProperty;
using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using M = CreatureModel;

// Builds the frog in two stages: Part returns an index that later shapes and child parts hang on,
// then the same indexes pick what the clips move. Shapes are placed relative to their part, so the
// throat follows the head when it turns. The style sets colours, breath and stride; the sizes are
// fixed here.
CreatureModel Frog(const CreatureStyle& s) {
    M m;
    const Color skin = s.Colour("skin"), back = s.Colour("back"), belly = s.Colour("belly"), spot = s.Colour("spot");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 4.2f, -0.5f}, {5.4f, 3.4f, 6.2f}, back, {-14, 0, 0}, 5, 10);
    m.Ellipsoid(body, {0, 3.2f, 0.4f}, {4.9f, 2.5f, 5.4f}, belly, {-10, 0, 0});
    for (Vector3 at : {Vector3{2.2f, 6.9f, -1.6f}, Vector3{-1.6f, 7.2f, -3.2f}, Vector3{0.2f, 7.4f, 0.6f}})
        m.Ellipsoid(body, at, {1.1f, 0.45f, 1.1f}, spot, {-14, 0, 0}, 3, 6);
    // Haunches folded beside the body, feet flat and splayed.
    for (float side : {1.0f, -1.0f}) {
        m.Ellipsoid(body, {side * 4.4f, 2.6f, -2.6f}, {1.9f, 1.8f, 3.8f}, skin, {-10, side * 15, 0});
        m.Ellipsoid(body, {side * 5.2f, 0.5f, 0.4f}, {1.5f, 0.45f, 3.0f}, skin, {0, side * -20, 0}, 3, 6);
        m.Limb(body, {side * 2.6f, 3.4f, 3.6f}, {side * 3.6f, 0.4f, 5.4f}, 0.9f, 0.6f, skin);
        // The centre height equals the half-height, 0.3, so the soles just touch y = 0, the ground
        // level of the body's origin.
        m.Ellipsoid(body, {side * 3.8f, 0.3f, 6.0f}, {1.1f, 0.3f, 1.1f}, skin, {}, 3, 6);
    }
    const int head = m.Part("Head", body, {0, 6.0f, 3.6f});
    m.Ellipsoid(head, {0, 0, 0.8f}, {4.4f, 2.5f, 3.6f}, back, {-6, 0, 0}, 5, 10);
    m.Ellipsoid(head, {0, -1.0f, 1.4f}, {3.9f, 1.3f, 2.9f}, belly, {}, 4, 8);
    for (float side : {1.0f, -1.0f}) m.Ellipsoid(head, {side * 2.3f, 1.7f, 0.9f}, {1.55f, 1.45f, 1.55f}, back, {}, 4, 8);
    m.Eyes(head, {2.45f, 2.2f, 1.7f}, 1.05f);
    const int throat = m.Part("Throat", head, {0, -1.6f, 2.0f});
    m.Ellipsoid(throat, {}, {2.6f, 1.2f, 1.8f}, belly, {}, 4, 8);

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    // Half the breath length gives two throat pulses per breath, and as a whole number of them
    // fits the clip, it loops without a jump.
    m.Animate(M::kIdle, throat, AnimatedProperty::UniformScale, M::Wave(b / 2.0f, 1.0f, 0.14f));
    // Scaling works from the body's origin on the ground, so the back rises while the feet stay
    // down.
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleY, M::Wave(b, 1.0f, 0.02f));
    m.SetLength(M::kLookAround, 2.6f);
    // Two neighbouring keys with the same value hold a pose: the head stays at 22 degrees from 0.5
    // to 1.2 and at -20 from 1.6 to 2.2. First and last keys are both 0, which closes the loop.
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.5f, 22}, {1.2f, 22}, {1.6f, -20}, {2.2f, -20}, {2.6f, 0}}));
    // A hop: crouch, spring, land.
    const float h = s.stride;
    m.SetLength(M::kWalk, h);
    // Key times are fractions of the stride, so the hop keeps its shape at any length: with h =
    // 0.5 the crouch falls at 0.1, the peak at 0.25 and the landing at 0.4.
    m.Animate(M::kWalk, body, AnimatedProperty::PositionY, M::Keys({{0, 0}, {0.2f * h, -0.6f}, {0.5f * h, 5.5f}, {0.8f * h, 0}, {h, 0}}));
    m.Animate(M::kWalk, body, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.25f * h, -12}, {0.55f * h, 4}, {0.8f * h, 6}, {h, 0}}));
    // A wave is back at its rest value at half stride, but the hop is then at its 5.5 peak, so
    // stopping there would leave the frog in the air.
    m.SetWalkRestsEachCycleOnly();
    // A croak: the throat swells twice.
    m.SetLength(M::kSpecial, 1.6f);
    m.Animate(M::kSpecial, throat, AnimatedProperty::UniformScale,
              M::Keys({{0, 1}, {0.3f, 1.9f}, {0.55f, 1.1f}, {0.85f, 2.0f}, {1.2f, 1.0f}, {1.6f, 1.0f}}));
    m.Animate(M::kSpecial, head, AnimatedProperty::EulerX, M::Keys({{0, 0}, {0.3f, -8}, {1.2f, -6}, {1.6f, 0}}));
    return m;
}

// Head and shell are children of the body, so the stretch of the crawling foot moves them too.
// Their animated positions are full local values, not offsets: 7.4 for the head and 2.2 for the
// shell repeat the numbers in their Part calls and must change with them.
CreatureModel Snail(const CreatureStyle& s) {
    M m;
    const Color foot = s.Colour("foot"), shell = s.Colour("shell"), band = s.Colour("band"), lip = s.Colour("lip");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 1.3f, 0.5f}, {2.6f, 1.4f, 9.0f}, foot, {}, 4, 10);
    m.Ellipsoid(body, {0, 0.5f, -8.0f}, {1.4f, 0.6f, 2.2f}, foot, {}, 3, 6);
    // The shell: a round house standing on the back, its whorl drawn on both flanks as a spiral of
    // darker bands winding in to the centre.
    const int house = m.Part("Shell", body, {0, 2.2f, -1.4f});
    const Vector3 centre{0, 4.2f, -0.2f};
    // In the body's space the shell's underside is at 2.2 + 4.2 - 4.4 = 2.0 and the foot's top at
    // 1.3 + 1.4 = 2.7. The overlap hides the join even when the walk lifts the shell by 0.15.
    m.Ellipsoid(house, centre, {2.9f, 4.4f, 4.6f}, shell, {}, 6, 12);
    m.Ellipsoid(house, centre + Vector3{0, -3.3f, 0.6f}, {2.7f, 1.2f, 3.4f}, lip, {}, 3, 8);
    for (float side : {1.0f, -1.0f})
        for (int i = 0; i <= 30; ++i) {
            // Thirty-one beads a flank, 0.3 radians apart, make almost one and a half turns while
            // the radius shrinks from 3.7 to about 1.26. The first, at a = 0, lies at the bottom:
            // y = -3.7 * 0.92 = -3.40, z = 0.
            const float a = 0.3f * static_cast<float>(i);
            const float r = 3.7f * std::exp(-0.12f * a);
            const float y = -r * std::cos(a) * 0.92f, z = r * std::sin(a);
            // On the ellipsoid's surface at that point of its flank.
            const float ny = y / 4.4f, nz = z / 4.6f;
            // Solves the ellipsoid's equation for x. For the first bead ny is -0.77, so x = 2.9 *
            // sqrt(1 - 0.60), about 1.84. The max keeps the root from becoming NaN if the spiral
            // is made wider than the shell.
            const float x = 2.9f * std::sqrt(std::max(0.0f, 1.0f - ny * ny - nz * nz));
            m.Ellipsoid(house, centre + Vector3{side * x, y, z}, {0.3f, 0.42f + 0.05f * r, 0.42f + 0.05f * r}, band, {}, 3, 5);
        }
    const int head = m.Part("Head", body, {0, 1.8f, 7.4f});
    m.Ellipsoid(head, {0, 0.4f, 0.4f}, {1.9f, 1.9f, 2.3f}, foot, {-20, 0, 0}, 4, 8);
    int stalks[2];
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        stalks[k] = m.Part(k == 0 ? "StalkR" : "StalkL", head, {side * 0.8f, 1.6f, 0.8f}, {0, 0, side * -18});
        m.Limb(stalks[k], {}, {0, 4.6f, 1.2f}, 0.42f, 0.3f, foot);
        m.Ellipsoid(stalks[k], {0, 4.8f, 1.3f}, {0.62f, 0.62f, 0.62f}, {0.1f, 0.08f, 0.07f}, {}, 3, 6);
        m.Limb(head, {side * 0.9f, 0.0f, 2.1f}, {side * 1.6f, -0.3f, 3.6f}, 0.3f, 0.22f, foot);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, stalks[0], AnimatedProperty::EulerZ, M::Wave(b, -18, 6));
    // The stalks rest mirrored at -18 and 18 degrees, so half a period between their waves makes
    // them spread and close together instead of both leaning the same way.
    m.Animate(M::kIdle, stalks[1], AnimatedProperty::EulerZ, M::Wave(b, 18, 6, 0.5f));
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleZ, M::Wave(b, 1.0f, 0.015f));
    m.SetLength(M::kLookAround, 3.4f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.8f, 24}, {1.6f, 24}, {2.4f, -20}, {3.0f, -20}, {3.4f, 0}}));
    // A slow ripple along the foot; the shell rides it.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    m.Animate(M::kWalk, body, AnimatedProperty::ScaleZ, M::Wave(w, 1.0f, 0.05f));
    m.Animate(M::kWalk, head, AnimatedProperty::PositionZ, M::Wave(w, 7.4f, 0.5f));
    m.Animate(M::kWalk, house, AnimatedProperty::PositionY, M::Wave(w / 2.0f, 2.2f, 0.15f));
    // Startled: the eyes pull in, then creep out again.
    m.SetLength(M::kSpecial, 3.0f);
    // A stalk shrinks along its own length towards its root in the head: at 0.2 the eye, 4.8 up,
    // comes down to about 1.
    for (int k = 0; k < 2; ++k)
        m.Animate(M::kSpecial, stalks[k], AnimatedProperty::ScaleY, M::Keys({{0, 1}, {0.25f, 0.2f}, {1.6f, 0.25f}, {2.8f, 1.0f}, {3.0f, 1.0f}}));
    m.Animate(M::kSpecial, head, AnimatedProperty::PositionZ, M::Keys({{0, 7.4f}, {0.3f, 6.4f}, {1.8f, 6.5f}, {3.0f, 7.4f}}));
    return m;
}

// Shell, rim, belly and plates are shapes of the body itself, while the head and legs are parts of
// their own, so the shy clip can draw them in without moving the shell.
CreatureModel Turtle(const CreatureStyle& s) {
    M m;
    const Color shell = s.Colour("shell"), scute = s.Colour("scute"), rim = s.Colour("rim"), skin = s.Colour("skin");
    const int body = m.Part("Body", -1, {0, 0, 0});
    m.Ellipsoid(body, {0, 3.4f, 0}, {7.0f, 4.6f, 8.6f}, shell, {}, 6, 12);
    m.Ellipsoid(body, {0, 2.6f, 0}, {7.8f, 1.5f, 9.4f}, rim, {}, 3, 12);
    m.Ellipsoid(body, {0, 1.7f, 0}, {6.4f, 1.0f, 7.8f}, s.Colour("belly"), {}, 3, 10);
    // Plates on the dome: one on top, a ring round it.
    m.Ellipsoid(body, {0, 7.55f, 0}, {2.6f, 0.6f, 3.0f}, scute, {}, 3, 6);
    for (int i = 0; i < 6; ++i) {
        const float a = engine::Mathf::PI * 2.0f * static_cast<float>(i) / 6.0f + 0.5f;
        const Vector3 at{4.3f * std::cos(a), 6.2f, 5.2f * std::sin(a)};
        m.Ellipsoid(body, at, {1.9f, 0.55f, 2.1f}, scute, {std::sin(a) * -28.0f, 0, std::cos(a) * 28.0f}, 3, 6);
    }
    const int head = m.Part("Head", body, {0, 2.9f, 8.6f});
    m.Limb(head, {0, -0.4f, -2.4f}, {0, 0, 0.2f}, 1.4f, 1.2f, skin);
    m.Ellipsoid(head, {0, 0.6f, 1.4f}, {1.8f, 1.6f, 2.5f}, skin, {-10, 0, 0}, 4, 8);
    m.Eyes(head, {1.35f, 1.2f, 2.3f}, 0.45f);
    int legs[4];
    // Hips, names and the walk's phase test share one order: front right, front left, back right,
    // back left. Indexes 0 and 3 are one diagonal pair, 1 and 2 the other, so a change of order
    // must be made in all three places.
    const Vector3 hips[4] = {{5.6f, 1.8f, 5.2f}, {-5.6f, 1.8f, 5.2f}, {5.4f, 1.8f, -5.0f}, {-5.4f, 1.8f, -5.0f}};
    const char* names[4] = {"LegFR", "LegFL", "LegBR", "LegBL"};
    for (int i = 0; i < 4; ++i) {
        legs[i] = m.Part(names[i], body, hips[i]);
        const float side = hips[i].x > 0 ? 1.0f : -1.0f;
        m.Ellipsoid(legs[i], {side * 1.2f, -0.8f, 0.3f}, {1.7f, 1.2f, 2.0f}, skin, {0, side * 20, 0}, 3, 6);
    }
    m.Cone(body, {0, 2.2f, -8.6f}, {0, 1.6f, -11.0f}, 1.0f, skin);

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, head, AnimatedProperty::PositionZ, M::Wave(b, 8.6f, 0.25f));
    m.SetLength(M::kLookAround, 3.6f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.9f, 25}, {1.8f, 25}, {2.6f, -22}, {3.2f, -22}, {3.6f, 0}}));
    // Diagonal pairs paddle; the shell rocks.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    for (int i = 0; i < 4; ++i)
        m.Animate(M::kWalk, legs[i], AnimatedProperty::EulerY, M::Wave(w, 0, 22, (i == 0 || i == 3) ? 0.0f : 0.5f));
    m.Animate(M::kWalk, body, AnimatedProperty::EulerZ, M::Wave(w, 0, 2.5f));
    m.Animate(M::kWalk, head, AnimatedProperty::PositionZ, M::Wave(w / 2.0f, 8.6f, 0.3f));
    // Shy: head and legs into the shell, a wait, out again.
    m.SetLength(M::kSpecial, 3.4f);
    // The snout reaches about 3.9 ahead of the head's pivot. At rest that is z = 12.5; pulled back
    // to 5.2 it is 9.1, behind the rim's front edge at 9.4.
    m.Animate(M::kSpecial, head, AnimatedProperty::PositionZ, M::Keys({{0, 8.6f}, {0.4f, 5.2f}, {2.2f, 5.3f}, {3.2f, 8.6f}, {3.4f, 8.6f}}));
    // Scaling is about the hip, so the legs draw in towards the shell as they shrink.
    for (int i = 0; i < 4; ++i)
        m.Animate(M::kSpecial, legs[i], AnimatedProperty::UniformScale, M::Keys({{0, 1}, {0.4f, 0.45f}, {2.3f, 0.5f}, {3.1f, 1}, {3.4f, 1}}));
    return m;
}

// Unlike the other bodies in this group, this one has its pivot at height 2.2 and not on the
// ground, so a clip that moves it vertically has to start and end at 2.2.
CreatureModel Lizard(const CreatureStyle& s) {
    M m;
    const Color skin = s.Colour("skin"), back = s.Colour("back"), belly = s.Colour("belly");
    const int body = m.Part("Body", -1, {0, 2.2f, 0});
    m.Ellipsoid(body, {0, 0.4f, 0}, {2.7f, 1.7f, 6.4f}, back, {}, 4, 10);
    m.Ellipsoid(body, {0, -0.2f, 0.3f}, {2.4f, 1.2f, 5.8f}, belly, {}, 3, 8);
    for (int i = 0; i < 4; ++i) m.Ellipsoid(body, {0, 1.9f, 3.6f - 2.4f * i}, {0.7f, 0.35f, 0.9f}, s.Colour("stripe"), {}, 3, 6);
    const int head = m.Part("Head", body, {0, 0.6f, 6.0f});
    m.Ellipsoid(head, {0, 0.2f, 1.8f}, {2.0f, 1.4f, 3.1f}, back, {-6, 0, 0}, 4, 8);
    m.Ellipsoid(head, {0, -0.4f, 2.4f}, {1.7f, 0.8f, 2.5f}, belly, {}, 3, 6);
    m.Eyes(head, {1.45f, 0.9f, 2.2f}, 0.5f);
    // The blade's outline lies flat in x and z; the turn of -90 about z points its x side down, so
    // the fan hangs below the throat.
    const int fan = m.Part("Dewlap", head, {0, -0.9f, 1.8f}, {0, 0, -90});
    m.Blade(fan, {{0, -1.6f}, {2.4f, -0.6f}, {2.8f, 1.0f}, {1.2f, 2.0f}, {0, 1.6f}}, Matrix4x4::identity(), s.Colour("dewlap"));
    // A tail of three joints that can curve.
    int tail[3];
    int up = body;
    Vector3 at{0, 0.3f, -6.0f};
    for (int i = 0; i < 3; ++i) {
        tail[i] = m.Part("Tail" + std::to_string(i + 1), up, at);
        // Limb i ends exactly where joint i + 1 is placed, and each joint is the child of the one
        // before, so bends add up along the tail. The end radii are 0.9, 0.55 and 0.2; the floor
        // of 0.15 would matter from a fourth joint, where the formula gives -0.15.
        const float r0 = 1.3f - 0.4f * i, r1 = 0.9f - 0.35f * i;
        m.Limb(tail[i], {}, {0, -0.4f + 0.15f * i, -5.2f}, r0, std::max(0.15f, r1), back);
        up = tail[i];
        at = {0, -0.4f + 0.15f * i, -5.2f};
    }
    int legs[4];
    const Vector3 hips[4] = {{2.2f, 0.0f, 3.8f}, {-2.2f, 0.0f, 3.8f}, {2.2f, 0.0f, -3.6f}, {-2.2f, 0.0f, -3.6f}};
    const char* names[4] = {"LegFR", "LegFL", "LegBR", "LegBL"};
    for (int i = 0; i < 4; ++i) {
        // Front legs reach forward and hind legs backward; side mirrors them across the body.
        const float side = hips[i].x > 0 ? 1.0f : -1.0f, fwd = i < 2 ? 1.0f : -1.0f;
        legs[i] = m.Part(names[i], body, hips[i]);
        m.Limb(legs[i], {}, {side * 3.0f, 0.4f, fwd * 0.6f}, 0.7f, 0.55f, skin);
        m.Limb(legs[i], {side * 3.0f, 0.4f, fwd * 0.6f}, {side * 3.6f, -2.0f, fwd * 1.4f}, 0.55f, 0.4f, skin);
        m.Ellipsoid(legs[i], {side * 3.8f, -2.1f, fwd * 1.9f}, {0.9f, 0.25f, 1.0f}, skin, {}, 3, 6);
    }

    const float b = s.breath;
    m.SetLength(M::kIdle, b);
    m.Animate(M::kIdle, body, AnimatedProperty::ScaleX, M::Wave(b, 1.0f, 0.04f));
    m.Animate(M::kIdle, tail[2], AnimatedProperty::EulerY, M::Wave(b, 0, 8));
    m.SetLength(M::kLookAround, 2.4f);
    m.Animate(M::kLookAround, head, AnimatedProperty::EulerY, M::Keys({{0, 0}, {0.2f, 28}, {1.0f, 28}, {1.2f, -24}, {2.0f, -24}, {2.4f, 0}}));
    // A sprawling scurry: the body swings side to side, the tail's joints bend the other way in turn
    // (an S that passes straight at every half stride), legs in diagonal pairs.
    const float w = s.stride;
    m.SetLength(M::kWalk, w);
    m.Animate(M::kWalk, body, AnimatedProperty::EulerY, M::Wave(w, 0, 9));
    // The turns add up from joint to joint. At the peak of the swing the body is at 9 degrees and
    // the tail's joints at 9 - 12 = -3, -3 + 16 = 13 and 13 - 20 = -7, which makes the S.
    for (int i = 0; i < 3; ++i) m.Animate(M::kWalk, tail[i], AnimatedProperty::EulerY, M::Wave(w, 0, 12.0f + 4.0f * i, i % 2 ? 0.0f : 0.5f));
    for (int i = 0; i < 4; ++i)
        m.Animate(M::kWalk, legs[i], AnimatedProperty::EulerY, M::Wave(w, 0, 30, (i == 0 || i == 3) ? 0.0f : 0.5f));
    // The display: three push-ups with the throat fan shown.
    m.SetLength(M::kSpecial, 2.2f);
    m.Animate(M::kSpecial, body, AnimatedProperty::PositionY,
              M::Keys({{0, 2.2f}, {0.3f, 3.6f}, {0.6f, 2.4f}, {0.9f, 3.6f}, {1.2f, 2.4f}, {1.5f, 3.6f}, {1.9f, 2.2f}, {2.2f, 2.2f}}));
    m.Animate(M::kSpecial, fan, AnimatedProperty::UniformScale, M::Keys({{0, 1}, {0.25f, 1.9f}, {1.6f, 1.9f}, {2.0f, 1}, {2.2f, 1}}));
    return m;
}

} // namespace Verdane::CreatureModels
