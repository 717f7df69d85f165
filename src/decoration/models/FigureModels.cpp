// Little people: the monk sitting in meditation and the fisherman in his boat on a gravel river.
#include <cmath>

#include "decoration/models/DecorationModels.h"
#include "decoration/models/ModelParts.h"
#include "engine/math/Mathf.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The hull's cross-section at t (0 stern .. 1 bow): a rounded U closed across the top.
std::vector<Vector3> HullSection(float t, float length) {
    const float x = (t - 0.5f) * length;
    const float shape = std::sin(engine::Mathf::PI * (0.08f + 0.84f * t));
    const float half = 0.25f + 2.1f * shape, depth = 0.35f + 1.2f * shape;
    const float sheer = 1.3f + 0.9f * std::pow(std::fabs(t - 0.45f) * 2.0f, 2.5f); // ends sweep up
    const float bottom = sheer - depth;
    return {{x, sheer, -half},
            {x, sheer - depth * 0.55f, -half * 0.95f},
            {x, bottom + 0.15f, -half * 0.6f},
            {x, bottom, -half * 0.15f},
            {x, bottom, half * 0.15f},
            {x, bottom + 0.15f, half * 0.6f},
            {x, sheer - depth * 0.55f, half * 0.95f},
            {x, sheer, half}};
}

} // namespace

void SittingMonk(ModelContext& c) {
    // A monk in a saffron robe sitting cross-legged on a round cushion, hands in his lap and a
    // maroon sash over one shoulder. He faces the front (-z).
    const Color robe = c.colour("robe"), sash = c.colour("sash"), skin = c.colour("skin");
    c.kit.Lathe({{0, 0}, {2.6f, 0}, {2.85f, 0.45f}, {2.6f, 0.95f}, {0, 1.05f}}, 12, c.colour("cushion"));
    // Crossed legs: a wide flat oval, knees forward.
    c.kit.Rock({0, 1.05f, -0.5f}, {2.7f, 0.8f, 1.9f}, c.seed, 0.05f, robe, Color::clear(), 2.0f, 1);
    c.kit.Lathe({{0, 1.1f},
                 {1.85f, 1.3f},
                 {1.75f, 2.6f},
                 {1.5f, 3.7f},
                 {1.7f, 4.5f},
                 {1.25f, 5.1f},
                 {0.5f, 5.35f},
                 {0, 5.4f}},
                10, robe);
    // The sash from the left shoulder across the chest to the right hip.
    c.kit.Tube({{1.25f, 5.0f, -0.2f}, {0.6f, 4.5f, -1.3f}, {-0.5f, 3.5f, -1.35f}, {-1.45f, 2.5f, -0.7f}},
               {0.24f, 0.22f, 0.22f, 0.22f}, 5, sash);
    c.kit.Tube({{1.3f, 5.0f, 0.2f}, {1.0f, 4.6f, 1.15f}, {-0.5f, 3.5f, 1.3f}, {-1.45f, 2.5f, 0.7f}},
               {0.24f, 0.22f, 0.22f, 0.22f}, 5, sash);
    for (float side : {-1.0f, 1.0f}) {
        c.kit.Tube({{side * 1.55f, 4.8f, 0}, {side * 1.95f, 3.3f, -0.45f}, {side * 0.6f, 2.35f, -1.45f}},
                   {0.48f, 0.44f, 0.36f}, 6, robe);
    }
    Ball(c.kit, {0, 2.35f, -1.6f}, 0.5f, skin); // folded hands
    c.kit.Tube({{0, 5.2f, 0}, {0, 5.8f, 0}}, {0.42f}, 6, skin);
    Ball(c.kit, {0, 6.55f, -0.05f}, 0.98f, skin);
    for (float side : {-1.0f, 1.0f})
        Ball(c.kit, {side * 0.98f, 6.5f, 0.05f}, 0.22f, skin, 0);
    // Closed eyes and a calm mouth: tiny dark strokes on the face.
    for (float side : {-1.0f, 1.0f})
        c.kit.Box({side * 0.33f, 6.62f, -0.98f}, {0.3f, 0.06f, 0.06f}, c.colour("features"),
                  Quaternion::Euler(0, 0, side * 8));
    c.kit.Box({0, 6.2f, -0.93f}, {0.22f, 0.05f, 0.05f}, c.colour("features"));
}

void FishermanBoat(ModelContext& c) {
    // A strip of raked gravel for a river, and on it a little wooden boat with a fisherman in a
    // straw hat casting his line over the bow.
    const Color gravel = c.colour("gravel"), rake = c.colour("rake");
    c.kit.Rock({0, 0.0f, 0}, {14.0f, 0.45f, 5.8f}, c.seed, 0.12f, gravel, Color::clear(), 2.0f, 2);
    for (float z : {-3.8f, -1.9f, 0.0f, 1.9f, 3.8f}) {
        std::vector<Vector3> line;
        float reach = 12.8f * std::sqrt(std::max(0.0f, 1.0f - (z / 5.8f) * (z / 5.8f)));
        for (int i = 0; i <= 16; ++i) {
            float x = -reach + 2.0f * reach * i / 16.0f;
            line.push_back({x, 0.42f, z + 0.35f * std::sin(x * 0.45f)});
        }
        c.kit.Tube(line, {0.14f}, 4, rake);
    }
    // Stones along the banks, bigger and mossier here and there.
    unsigned seed = c.seed + 1;
    for (int i = 0; i < 16; ++i) {
        float a = (22.5f * i + 7.0f * (i % 3)) * engine::Mathf::Deg2Rad;
        float r = 0.7f + 0.35f * static_cast<float>((i * 7) % 4);
        Vector3 at{std::cos(a) * 14.4f, 0.2f, std::sin(a) * 6.2f};
        c.kit.Rock(at, {r * 1.2f, r * 0.7f, r}, seed++, 0.4f, c.colour(i % 3 ? "stone" : "stoneDark"),
                   c.colour("moss"), 0.8f, 1);
    }

    // The boat, a little turned on the river.
    c.kit.SetPlacement(
        Matrix4x4::TRS({0.3f, 0.05f, 0.3f}, Quaternion::Euler(0, -12, 0), Vector3::one() * 1.15f));
    const float length = 11.0f;
    std::vector<std::vector<Vector3>> hull;
    for (int i = 0; i <= 12; ++i)
        hull.push_back(HullSection(i / 12.0f, length));
    c.kit.Loft(hull, c.colour("hull"));
    c.kit.Box({-0.3f, 1.45f, 0}, {length * 0.72f, 0.12f, 3.6f}, c.colour("deck"), Quaternion::identity(),
              0.95f);
    for (float z : {-1.0f, 1.0f}) {
        std::vector<Vector3> rim;
        for (int i = 0; i <= 12; ++i) {
            auto s = HullSection(i / 12.0f, length);
            rim.push_back(z < 0 ? s.front() : s.back());
        }
        c.kit.Tube(rim, {0.16f}, 4, c.colour("hullDark"));
    }
    c.kit.Box({1.0f, 1.75f, 0}, {1.0f, 0.5f, 3.7f}, c.colour("hullDark")); // thwart

    // The fisherman on the thwart at the stern, facing the bow (+x).
    const Vector3 seat{-2.6f, 1.5f, 0};
    const Color coat = c.colour("coat"), skin = c.colour("skin"), straw = c.colour("straw");
    c.kit.Box(seat + Vector3{0, 0.3f, 0}, {1.4f, 0.6f, 1.8f}, c.colour("hullDark"));
    c.kit.Tube({seat + Vector3{0.2f, 0.8f, -0.45f}, seat + Vector3{1.5f, 0.9f, -0.5f},
                seat + Vector3{1.7f, 0.0f, -0.5f}},
               {0.3f, 0.28f, 0.24f}, 5, c.colour("trousers"));
    c.kit.Tube({seat + Vector3{0.2f, 0.8f, 0.45f}, seat + Vector3{1.5f, 0.9f, 0.5f},
                seat + Vector3{1.7f, 0.0f, 0.5f}},
               {0.3f, 0.28f, 0.24f}, 5, c.colour("trousers"));
    c.kit.Lathe({{0, 0}, {0.95f, 0.1f}, {0.8f, 1.5f}, {0.95f, 2.1f}, {0.4f, 2.45f}, {0, 2.5f}}, 8, coat,
                Matrix4x4::TRS(seat + Vector3{0, 0.6f, 0}, Quaternion::Euler(0, 0, -10), Vector3::one()));
    const Vector3 head = seat + Vector3{0.35f, 3.55f, 0};
    Ball(c.kit, head, 0.62f, skin);
    c.kit.Lathe({{0, 0}, {1.75f, 0}, {1.65f, 0.12f}, {0.35f, 0.8f}, {0, 0.95f}}, 10, straw,
                Matrix4x4::TRS(head + Vector3{0, 0.25f, 0}, Quaternion::Euler(0, 0, -8), Vector3::one()));
    const Vector3 hands = seat + Vector3{1.4f, 2.0f, -0.1f};
    for (float z : {-0.55f, 0.55f})
        c.kit.Tube({seat + Vector3{0.15f, 2.75f, z}, seat + Vector3{0.9f, 2.1f, z * 0.9f}, hands},
                   {0.24f, 0.22f, 0.2f}, 5, coat);
    Ball(c.kit, hands, 0.28f, skin, 0);
    // The rod over the bow, its line and a red float on the "water".
    const Vector3 tip = hands + Vector3{7.5f, 4.2f, -1.6f};
    c.kit.Tube({hands - Vector3{0.9f, 0.5f, -0.2f}, hands, tip}, {0.11f, 0.09f, 0.035f}, 4, c.colour("rod"));
    const Vector3 bob = tip + Vector3{1.2f, -tip.y + 0.55f, -0.6f};
    c.kit.Tube({tip, (tip + bob) * 0.5f + Vector3{0.3f, -0.3f, 0}, bob}, {0.025f}, 3, c.colour("line"));
    Ball(c.kit, bob, 0.22f, c.colour("float"), 0);
    c.kit.ResetPlacement();
}

} // namespace Verdane::Models
