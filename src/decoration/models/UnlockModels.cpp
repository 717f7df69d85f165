// The decorations a tree earns with age: rarer, warmer things than the everyday ones.
#include <cmath>

#include "decoration/models/DecorationModels.h"
#include "decoration/models/ModelParts.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Both faces of a thin fin.
void Fin(ModelKit& kit, Vector3 a, Vector3 b, Vector3 c, Color col) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    kit.Triangle(a, b, c, col, n);
    kit.Triangle(a, b, c, col, -n);
}

} // namespace

void GlowingLantern(ModelContext& c) {
    // A snow-viewing lantern on three curved legs under a wide roof; its windows glow warm and a
    // few fireflies hang in the air around it.
    const Color stone = c.colour("stone"), dark = c.colour("stoneDark");
    for (int i = 0; i < 3; ++i) {
        Vector3 top = Corner(i, 3, 1.4f, 4.9f, 90), knee = Corner(i, 3, 3.3f, 3.4f, 90),
                foot = Corner(i, 3, 3.9f, 0.0f, 90);
        c.kit.Tube({top, knee, foot + Vector3{0, 0.4f, 0}}, {0.55f, 0.5f, 0.62f}, 6, stone);
        c.kit.Lathe({{0, 0}, {0.8f, 0}, {0.7f, 0.45f}, {0, 0.45f}}, 6, dark, Matrix4x4::Translate(foot));
    }
    c.kit.Lathe({{0, 4.7f}, {2.2f, 4.7f}, {2.7f, 5.2f}, {2.6f, 5.6f}, {0, 5.6f}}, 6, dark);
    c.kit.SetSurface(Surface::Glow);
    c.kit.Lathe({{0, 5.6f}, {1.95f, 5.6f}, {1.95f, 8.9f}, {0, 8.9f}}, 6, c.colour("glow"));
    c.kit.SetSurface(Surface::Body);
    for (int i = 0; i < 6; ++i)
        c.kit.Box(Corner(i, 6, 2.15f, 7.25f, 0), {0.5f, 3.3f, 0.5f}, stone,
                  Quaternion::Euler(0, -60.0f * i, 0));
    for (int i = 0; i < 6; ++i) {
        if (i != 0 && i != 3)
            continue; // glowing windows on four of the six sides
        Vector3 mid = (Corner(i, 6, 2.0f, 7.25f, 0) + Corner(i + 1, 6, 2.0f, 7.25f, 0)) * 0.5f;
        c.kit.Box(mid, {0.2f, 3.1f, 1.8f}, dark,
                  Quaternion::Euler(0, -std::atan2(mid.z, mid.x) * engine::Mathf::Rad2Deg, 0));
    }
    FlaredRoof(
        c.kit,
        {.y = 8.9f, .inner = 2.3f, .outer = 5.7f, .rise = 2.1f, .sides = 6, .phase = 0, .tipLength = 0.9f},
        stone, stone);
    c.kit.Lathe({{0, 11.5f}, {0.8f, 11.6f}, {1.05f, 12.2f}, {0.7f, 12.9f}, {0, 13.3f}}, 8, stone);
    c.kit.Rock({3.3f, 9.85f, -1.7f}, {1.3f, 0.35f, 1.0f}, c.seed, 0.3f, c.colour("moss"), Color::clear(),
               2.0f, 0);
    c.kit.SetSurface(Surface::Glow);
    const Vector3 flies[] = {{-4.8f, 7.5f, -2.5f},
                             {4.9f, 5.8f, -3.2f},
                             {-3.0f, 11.8f, 2.8f},
                             {5.6f, 10.6f, 2.0f},
                             {-5.8f, 4.0f, 1.5f}};
    for (Vector3 f : flies)
        Ball(c.kit, f, 0.2f, c.colour("firefly"), 0);
    c.kit.SetSurface(Surface::Body);
}

void Shrine(ModelContext& c) {
    // A small wayside shrine: stone steps, a wooden house with a latticed door under a green
    // copper roof, the twisted straw rope with its paper streamers, and an offering box.
    const Color wood = c.colour("wood"), dark = c.colour("woodDark"), roof = c.colour("roof");
    c.kit.Box({0, 0.4f, 0}, {9.0f, 0.8f, 8.0f}, c.colour("stone"), Quaternion::identity(), 0.96f);
    c.kit.Box({0, 1.1f, 0.3f}, {7.4f, 0.6f, 6.4f}, c.colour("stoneDark"), Quaternion::identity(), 0.96f);
    c.kit.Box({0, 0.55f, -4.5f}, {3.6f, 0.5f, 1.4f}, c.colour("stoneDark")); // step
    for (float x : {-2.8f, 2.8f})
        for (float z : {-2.4f, 2.8f})
            c.kit.Box({x, 4.1f, z}, {0.5f, 5.4f, 0.5f}, c.colour("lacquer"));
    c.kit.Box({0, 4.1f, 0.4f}, {5.4f, 5.2f, 4.8f}, wood);
    c.kit.Box({0, 3.9f, -2.05f}, {3.4f, 4.2f, 0.2f}, dark);
    for (int i = 0; i < 4; ++i)
        c.kit.Box({-1.2f + 0.8f * i, 3.9f, -2.2f}, {0.12f, 4.1f, 0.14f}, wood);
    for (int i = 0; i < 4; ++i)
        c.kit.Box({0, 2.4f + 1.0f * i, -2.2f}, {3.3f, 0.12f, 0.14f}, wood);
    // Gable roof: two slopes meeting at a ridge that runs across.
    for (float side : {-1.0f, 1.0f})
        c.kit.Box({0, 8.2f, side * 2.1f}, {8.4f, 0.45f, 5.2f}, roof, Quaternion::Euler(side * 32.0f, 0, 0));
    c.kit.Box({0, 9.7f, 0}, {8.8f, 0.5f, 0.6f}, c.colour("ridge"));
    for (float x : {-4.3f, 4.3f})
        c.kit.Box({x, 9.9f, 0}, {0.4f, 0.9f, 0.4f}, c.colour("ridge"));
    // The rope across the front, sagging, with tassels and zigzag paper.
    std::vector<Vector3> rope;
    for (int i = 0; i <= 8; ++i) {
        float x = -2.9f + 5.8f * i / 8.0f, sag = 0.5f * (1.0f - (x / 2.9f) * (x / 2.9f));
        rope.push_back({x, 6.6f - sag, -2.75f});
    }
    c.kit.Tube(rope, {0.24f, 0.3f, 0.34f, 0.36f, 0.36f, 0.36f, 0.34f, 0.3f, 0.24f}, 6, c.colour("straw"));
    for (float x : {-1.5f, 0.0f, 1.5f}) {
        float y = 6.6f - 0.5f * (1.0f - (x / 2.9f) * (x / 2.9f));
        c.kit.Tube({{x, y, -2.78f}, {x, y - 1.0f, -2.78f}}, {0.12f, 0.2f}, 5, c.colour("straw"));
        for (int k = 0; k < 3; ++k)
            c.kit.Box({x + (k % 2 ? 0.45f : 0.3f), y - 0.35f - 0.42f * k, -2.85f}, {0.35f, 0.4f, 0.04f},
                      c.colour("paper"));
    }
    c.kit.Box({0, 1.9f, -3.4f}, {2.6f, 1.2f, 1.3f}, dark, Quaternion::identity(), 0.9f); // offering box
    for (int i = 0; i < 5; ++i)
        c.kit.Box({-0.9f + 0.45f * i, 2.52f, -3.4f}, {0.14f, 0.08f, 1.15f}, wood);
}

void GoldenKoi(ModelContext& c) {
    // A golden koi leaping from a ring of splashing water on a dark stone.
    c.kit.Rock({0, 1.2f, 0}, {4.2f, 2.2f, 3.6f}, c.seed, 0.4f, c.colour("stone"), c.colour("moss"), 0.85f, 1);
    c.kit.Lathe({{0, 2.3f}, {2.8f, 2.3f}, {3.2f, 2.7f}, {2.4f, 3.0f}, {1.5f, 2.8f}, {0, 2.9f}}, 10,
                c.colour("water"));
    engine::Random rng(c.seed + 1);
    for (int i = 0; i < 9; ++i) {
        float a = 40.0f * i * engine::Mathf::Deg2Rad, r = rng.Range(2.4f, 3.3f);
        Ball(c.kit, {std::cos(a) * r, rng.Range(2.9f, 3.7f), std::sin(a) * r}, rng.Range(0.18f, 0.32f),
             c.colour("foam"), 0);
    }
    const Color gold = c.colour("gold"), pale = c.colour("goldLight");
    // The body arches out of the water: the tail dips into the splash, the head rises to the sky.
    // Laterally the fish is slimmer than it is deep.
    c.kit.SetPlacement(Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 20, 0), {1.0f, 1.0f, 0.72f}));
    const std::vector<Vector3> spine = {{2.2f, 11.8f, 0}, {2.3f, 10.8f, 0}, {1.9f, 9.3f, 0},
                                        {1.0f, 7.7f, 0},  {-0.1f, 6.2f, 0}, {-0.8f, 4.9f, 0},
                                        {-0.9f, 3.9f, 0}, {-0.6f, 3.2f, 0}};
    c.kit.Tube(spine, {0.55f, 1.05f, 1.35f, 1.38f, 1.15f, 0.8f, 0.5f, 0.3f}, 9, gold);
    const Vector3 tail = spine.back();
    Fin(c.kit, tail, tail + Vector3{1.6f, -1.7f, 0.3f}, tail + Vector3{-1.1f, -1.9f, 0.4f}, pale);
    Fin(c.kit, tail, tail + Vector3{1.6f, -1.7f, -0.3f}, tail + Vector3{-1.1f, -1.9f, -0.4f}, pale);
    Fin(c.kit, spine[2] + Vector3{-1.0f, 0.2f, 0}, spine[4] + Vector3{-1.0f, 0.2f, 0},
        spine[3] + Vector3{-2.2f, 0.0f, 0}, pale);
    for (float z : {-1.0f, 1.0f})
        Fin(c.kit, spine[2] + Vector3{0.6f, -0.3f, z * 1.0f}, spine[3] + Vector3{0.9f, -0.2f, z * 1.1f},
            spine[3] + Vector3{1.9f, -0.6f, z * 1.9f}, pale);
    for (float z : {-1.0f, 1.0f}) {
        Ball(c.kit, spine[1] + Vector3{0.35f, 0.15f, z * 0.72f}, 0.2f, c.colour("eye"), 0);
        c.kit.Tube({spine[0] + Vector3{0.3f, -0.1f, z * 0.25f}, spine[0] + Vector3{0.9f, -0.5f, z * 0.6f}},
                   {0.06f, 0.02f}, 3, gold);
    }
    c.kit.ResetPlacement();
}

void MoonPlatform(ModelContext& c) {
    // A raised wooden deck for watching the moon rise: posts, planks, a low rail, two cushions and
    // a tea tray, and a round paper lantern glowing on its pole at the corner.
    const Color wood = c.colour("wood"), dark = c.colour("woodDark");
    for (float x : {-5.2f, 5.2f})
        for (float z : {-4.0f, 4.0f}) {
            c.kit.Box({x, 1.4f, z}, {0.6f, 2.8f, 0.6f}, dark);
            c.kit.Rock({x, 0.2f, z}, {0.9f, 0.45f, 0.9f}, c.seed + static_cast<unsigned>(x + z + 20), 0.25f,
                       c.colour("stone"), Color::clear(), 2.0f, 0);
        }
    for (int i = 0; i < 9; ++i)
        c.kit.Box({-5.6f + 1.4f * i, 3.0f, 0}, {1.3f, 0.35f, 9.2f}, i % 2 ? wood : dark);
    for (float x : {-5.6f, 5.6f})
        c.kit.Box({x, 4.0f, 0.4f}, {0.3f, 1.8f, 0.3f}, dark);
    c.kit.Box({0, 4.8f, 4.4f}, {11.8f, 0.3f, 0.35f}, dark);
    for (float x : {-5.6f, -1.9f, 1.9f, 5.6f})
        c.kit.Box({x, 4.0f, 4.4f}, {0.3f, 1.8f, 0.3f}, dark);
    for (float x : {-5.6f, 5.6f})
        c.kit.Box({x, 4.8f, 0.4f}, {0.35f, 0.3f, 8.1f}, dark);
    c.kit.Box({0, 1.6f, -5.2f}, {3.0f, 0.3f, 1.2f}, wood); // the step up
    for (float x : {-2.0f, 2.0f})
        c.kit.Lathe({{0, 0}, {1.3f, 0}, {1.4f, 0.3f}, {1.2f, 0.55f}, {0, 0.6f}}, 8, c.colour("cushion"),
                    Matrix4x4::Translate({x, 3.17f, 0.6f}));
    c.kit.Box({0, 3.3f, 1.2f}, {1.8f, 0.2f, 1.2f}, c.colour("tray"));
    for (float x : {-0.45f, 0.45f})
        c.kit.Lathe({{0, 0}, {0.22f, 0}, {0.3f, 0.4f}, {0, 0.4f}}, 7, c.colour("cup"),
                    Matrix4x4::Translate({x, 3.4f, 1.2f}));
    const Vector3 pole{5.6f, 3.2f, -3.9f};
    c.kit.Tube({pole, pole + Vector3{0, 5.4f, 0}, pole + Vector3{-1.3f, 6.0f, 0}}, {0.14f, 0.12f, 0.1f}, 5,
               dark);
    c.kit.SetSurface(Surface::Glow);
    c.kit.Lathe({{0, 0}, {0.6f, 0.1f}, {1.05f, 0.6f}, {1.1f, 1.2f}, {0.85f, 1.8f}, {0.4f, 2.1f}, {0, 2.15f}},
                10, c.colour("paper"), Matrix4x4::Translate(pole + Vector3{-1.3f, 3.5f, 0}));
    c.kit.SetSurface(Surface::Body);
    for (float y : {3.45f, 5.6f})
        c.kit.Lathe({{0, 0}, {0.55f, 0}, {0.55f, 0.18f}, {0, 0.18f}}, 10, c.colour("lacquer"),
                    engine::Matrix4x4::Translate(pole + Vector3{-1.3f, y, 0}));
    c.kit.Tube({pole + Vector3{-1.3f, 5.7f, 0}, pole + Vector3{-1.3f, 6.0f, 0}}, {0.12f}, 6, dark);
}

void Azalea(ModelContext& c) {
    // A miniature azalea in full bloom: a gnarled little trunk under dark rounded foliage dotted
    // all over with pink and white flowers, in a bed of stones.
    const Color bark = c.colour("bark");
    c.kit.Tube({{0, 0, 0}, {0.6f, 1.4f, 0.2f}, {-0.3f, 2.8f, -0.2f}, {0.2f, 3.8f, 0}},
               {0.9f, 0.7f, 0.55f, 0.45f}, 6, bark);
    c.kit.Tube({{0.5f, 1.6f, 0.1f}, {2.5f, 2.9f, 0.6f}}, {0.4f, 0.25f}, 5, bark);
    c.kit.Tube({{-0.2f, 2.4f, -0.1f}, {-2.4f, 3.3f, -0.8f}}, {0.35f, 0.22f}, 5, bark);
    struct Blob {
        Vector3 at, radii;
    };
    const Blob blobs[] = {{{0.2f, 5.0f, 0}, {3.6f, 2.2f, 3.2f}},
                          {{3.0f, 3.6f, 0.6f}, {2.4f, 1.6f, 2.3f}},
                          {{-2.9f, 3.9f, -0.7f}, {2.5f, 1.7f, 2.2f}},
                          {{0.6f, 3.7f, 2.6f}, {2.2f, 1.4f, 1.8f}},
                          {{-0.6f, 3.6f, -2.6f}, {2.2f, 1.4f, 1.8f}}};
    engine::Random rng(c.seed);
    const Color leaf = c.colour("leaf"),
                flowers[] = {c.colour("blossom"), c.colour("blossomLight"), c.colour("blossomWhite")};
    for (const Blob& b : blobs) {
        c.kit.Rock(b.at, b.radii, c.seed + static_cast<unsigned>(b.at.x * 10 + 50), 0.35f, leaf,
                   c.colour("leafLight"), 0.7f, 1);
        for (int i = 0; i < 18; ++i) {
            float yaw = rng.Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad, up = rng.Range(0.05f, 1.0f);
            Vector3 dir{std::cos(yaw) * std::sqrt(1.0f - up * up), up,
                        std::sin(yaw) * std::sqrt(1.0f - up * up)};
            Vector3 at = b.at + Vector3::Scale(dir, b.radii) * 0.98f;
            int kind = rng.Range(0, 10);
            Ball(c.kit, at, rng.Range(0.35f, 0.5f), flowers[kind < 6 ? 0 : (kind < 9 ? 1 : 2)], 0);
        }
    }
    unsigned seed = c.seed + 100;
    for (Vector3 s : {Vector3{-3.6f, 0.3f, 2.4f}, Vector3{3.4f, 0.3f, -2.7f}, Vector3{0.8f, 0.25f, 3.6f},
                      Vector3{-1.8f, 0.3f, -3.4f}})
        c.kit.Rock(s, {1.3f, 0.7f, 1.1f}, seed++, 0.35f, c.colour("stone"), c.colour("moss"), 0.8f, 1);
}

} // namespace Verdane::Models
