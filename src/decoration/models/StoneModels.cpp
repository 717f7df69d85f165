// Stones, moss and mushrooms: the things that grow or lie on the soil.
#include <cmath>

#include "decoration/models/DecorationModels.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// A stone standing at base, turned about y and leaning, in its own frame.
void StandingStone(ModelKit& kit, Vector3 base, float yaw, float lean, Vector3 radii, unsigned seed,
                   float rough, Color stone, Color moss, float mossAbove) {
    kit.SetPlacement(Matrix4x4::TRS(base, Quaternion::Euler(lean, yaw, lean * 0.4f), Vector3::one()));
    kit.Rock({0, radii.y * 0.85f, 0}, radii, seed, rough, stone, moss, mossAbove, 1);
    kit.ResetPlacement();
}

// A mushroom: a pale stalk, a domed cap with a rolled rim, spots on the cap when spots.a > 0.
void Mushroom(ModelKit& kit, Vector3 at, float height, float capRadius, float tilt, Color stalk, Color cap,
              Color spots, unsigned seed) {
    kit.SetPlacement(
        Matrix4x4::TRS(at, Quaternion::Euler(tilt, static_cast<float>(seed * 47 % 360), 0), Vector3::one()));
    const float s = capRadius * 0.28f;
    kit.Lathe({{0, 0},
               {s * 1.25f, 0},
               {s * 1.05f, height * 0.35f},
               {s * 0.9f, height * 0.85f},
               {0, height * 0.85f}},
              7, stalk);
    const float h = height * 0.8f;
    kit.Lathe({{0, h},
               {capRadius * 0.9f, h},
               {capRadius, h + capRadius * 0.15f},
               {capRadius * 0.88f, h + capRadius * 0.45f},
               {capRadius * 0.55f, h + capRadius * 0.72f},
               {0, h + capRadius * 0.8f}},
              9, cap);
    if (spots.a > 0.0f) {
        engine::Random rng(seed);
        for (int i = 0; i < 7; ++i) {
            float a = rng.Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad,
                  r = rng.Range(0.15f, 0.8f) * capRadius;
            float y = h +
                      capRadius * 0.8f * std::sqrt(std::max(0.0f, 1.0f - (r / capRadius) * (r / capRadius))) +
                      0.02f;
            float spot = capRadius * rng.Range(0.09f, 0.15f);
            kit.Rock({std::cos(a) * r, y - spot * 0.3f, std::sin(a) * r}, {spot, spot * 0.45f, spot},
                     seed + i, 0.1f, spots, Color::clear(), 2.0f, 0);
        }
    }
    kit.ResetPlacement();
}

} // namespace

void Pebbles(ModelContext& c) {
    // River-smoothed pebbles in three tones, lying in a loose drift.
    struct P {
        float x, z, r, flat, yaw;
        const char* tone;
    };
    const P pebbles[] = {{0.0f, 0.0f, 2.6f, 0.5f, 10, "slate"},    {3.6f, 1.4f, 1.9f, 0.55f, 70, "sand"},
                         {-3.2f, 1.8f, 1.7f, 0.6f, 130, "pale"},   {1.2f, -3.1f, 1.5f, 0.6f, 200, "sand"},
                         {-1.8f, -2.4f, 1.2f, 0.65f, 30, "slate"}, {4.6f, -1.9f, 1.1f, 0.6f, 95, "pale"},
                         {-4.9f, -0.6f, 0.9f, 0.7f, 160, "sand"},  {2.3f, 3.9f, 0.8f, 0.7f, 250, "slate"}};
    unsigned seed = c.seed;
    for (const P& p : pebbles) {
        c.kit.SetPlacement(Matrix4x4::TRS({p.x, 0, p.z}, Quaternion::Euler(0, p.yaw, 0), Vector3::one()));
        Vector3 radii{p.r * 1.2f, p.r * p.flat, p.r * 0.85f};
        c.kit.Rock({0, radii.y * 0.7f, 0}, radii, seed++, 0.22f, c.colour(p.tone), Color::clear(), 2.0f, 1);
    }
    c.kit.ResetPlacement();
}

void StoneTrio(ModelContext& c) {
    // Three upright stones: a tall one in the middle and two lower ones leaning in, lichen on top.
    const Color stone = c.colour("stone"), lichen = c.colour("lichen");
    StandingStone(c.kit, {0, 0, 0}, 20, -4, {2.2f, 6.2f, 1.8f}, c.seed, 0.55f, stone, lichen, 0.8f);
    StandingStone(c.kit, {-4.2f, 0, 1.0f}, 75, 9, {1.9f, 3.9f, 1.6f}, c.seed + 1, 0.6f, c.colour("stoneDark"),
                  lichen, 0.75f);
    StandingStone(c.kit, {3.6f, 0, 1.6f}, -40, -10, {1.7f, 2.9f, 1.5f}, c.seed + 2, 0.6f, stone, lichen,
                  0.75f);
    c.kit.Rock({1.3f, 0.3f, -2.8f}, {1.0f, 0.55f, 0.8f}, c.seed + 3, 0.3f, c.colour("stoneDark"),
               Color::clear(), 2.0f, 1);
    c.kit.Rock({0, 0.05f, 0.6f}, {6.5f, 0.5f, 3.8f}, c.seed + 4, 0.15f, c.colour("moss"), Color::clear(),
               2.0f, 1);
}

void Boulder(ModelContext& c) {
    // One weathered boulder with a cap of moss and two pebbles at its foot.
    c.kit.Rock({0, 2.6f, 0}, {5.4f, 4.2f, 4.4f}, c.seed, 0.45f, c.colour("stone"), c.colour("moss"), 0.55f,
               2);
    c.kit.Rock({4.9f, 0.4f, -2.6f}, {1.3f, 0.8f, 1.1f}, c.seed + 1, 0.3f, c.colour("stoneDark"),
               Color::clear(), 2.0f, 1);
    c.kit.Rock({-4.6f, 0.3f, -2.9f}, {0.9f, 0.6f, 0.8f}, c.seed + 2, 0.3f, c.colour("stone"), Color::clear(),
               2.0f, 1);
}

void MossMound(ModelContext& c) {
    // A soft cushion of moss with lighter tufts and one stone breaking through.
    c.kit.Rock({0, 0.4f, 0}, {8.0f, 3.0f, 6.8f}, c.seed, 0.35f, c.colour("moss"), c.colour("mossLight"),
               0.93f, 2);
    const Vector3 tufts[] = {{-3.5f, 2.2f, -1.5f},
                             {2.8f, 2.6f, 1.0f},
                             {0.4f, 3.0f, -0.4f},
                             {-1.5f, 1.8f, 3.5f},
                             {4.8f, 1.2f, -2.4f}};
    unsigned seed = c.seed + 1;
    for (Vector3 t : tufts) {
        float r = 1.6f + static_cast<float>(seed % 3) * 0.4f;
        c.kit.Rock(t, {r, r * 0.6f, r}, seed++, 0.3f, c.colour("mossLight"), Color::clear(), 2.0f, 1);
    }
    c.kit.Rock({3.0f, 1.5f, -4.2f}, {1.7f, 1.6f, 1.4f}, seed, 0.5f, c.colour("stone"), c.colour("mossLight"),
               0.8f, 1);
}

void Mushrooms(ModelContext& c) {
    // A little family of toadstools on a patch of moss, with two brown buttons beside them.
    const Color stalk = c.colour("stalk"), cap = c.colour("cap"), spots = c.colour("spots");
    c.kit.Rock({0, 0.0f, 0}, {4.6f, 0.45f, 3.6f}, c.seed, 0.2f, c.colour("moss"), Color::clear(), 2.0f, 1);
    Mushroom(c.kit, {0.0f, 0.2f, 0.0f}, 4.6f, 2.0f, 4, stalk, cap, spots, c.seed + 1);
    Mushroom(c.kit, {2.4f, 0.2f, 1.2f}, 3.0f, 1.4f, -10, stalk, cap, spots, c.seed + 2);
    Mushroom(c.kit, {-2.1f, 0.2f, 1.6f}, 2.2f, 1.05f, 12, stalk, cap, spots, c.seed + 3);
    Mushroom(c.kit, {-1.4f, 0.2f, -2.0f}, 1.5f, 0.8f, -6, stalk, c.colour("button"), Color::clear(),
             c.seed + 4);
    Mushroom(c.kit, {1.8f, 0.2f, -1.6f}, 1.1f, 0.65f, 8, stalk, c.colour("button"), Color::clear(),
             c.seed + 5);
}

} // namespace Verdane::Models
