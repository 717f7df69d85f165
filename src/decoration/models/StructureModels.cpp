// Built things of stone and lacquer: the lantern, the pagoda, the gate, the bird bath, the basin.
#include <cmath>

#include "decoration/models/DecorationModels.h"
#include "decoration/models/ModelParts.h"
#include "engine/math/Mathf.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// The six-sided light box of a stone lantern between y0 and y1: corner posts, stone panels and
// two window openings (front and back) filled with the window surface.
void LightBox(ModelContext& c, float y0, float y1, float radius, Surface windowSurface, Color window) {
    const float h = y1 - y0;
    c.kit.SetSurface(windowSurface);
    c.kit.Lathe({{0, y0}, {radius * 0.82f, y0}, {radius * 0.82f, y1}, {0, y1}}, 6, window);
    c.kit.SetSurface(Surface::Body);
    const Color stone = c.colour("stone");
    for (int i = 0; i < 6; ++i) {
        Vector3 p = Corner(i, 6, radius * 0.92f, y0 + h * 0.5f, 0);
        float yaw = -360.0f * i / 6.0f;
        c.kit.Box(p, {radius * 0.28f, h, radius * 0.28f}, stone, Quaternion::Euler(0, yaw, 0));
    }
    // Panels on the four sides without windows; the window sides face the front and the back.
    for (int i = 0; i < 6; ++i) {
        if (i == 1 || i == 4)
            continue;
        Vector3 mid = (Corner(i, 6, radius * 0.84f, y0 + h * 0.5f, 0) +
                       Corner(i + 1, 6, radius * 0.84f, y0 + h * 0.5f, 0)) *
                      0.5f;
        float yaw = -std::atan2(mid.z, mid.x) * engine::Mathf::Rad2Deg;
        c.kit.Box(mid, {radius * 0.12f, h * 0.94f, radius * 0.9f}, c.colour("stoneDark"),
                  Quaternion::Euler(0, yaw, 0));
    }
}

} // namespace

void StoneLantern(ModelContext& c) {
    // A tall lantern as stood in temple gardens: six-sided foot, post, platform, light box, roof
    // with curled corners and the jewel on top, moss where rain collects.
    const Color stone = c.colour("stone"), dark = c.colour("stoneDark"), moss = c.colour("moss");
    c.kit.Lathe({{0, 0}, {3.4f, 0}, {3.4f, 0.9f}, {2.7f, 1.5f}, {1.3f, 1.8f}, {0, 1.8f}}, 6, dark);
    c.kit.Lathe({{0, 1.7f},
                 {1.05f, 1.7f},
                 {0.95f, 4.4f},
                 {1.15f, 4.6f},
                 {1.15f, 4.9f},
                 {0.95f, 5.1f},
                 {0.9f, 7.6f},
                 {0, 7.6f}},
                8, stone);
    c.kit.Lathe({{0, 7.5f}, {1.2f, 7.5f}, {2.6f, 8.3f}, {2.7f, 9.0f}, {0, 9.0f}}, 6, dark);
    LightBox(c, 9.0f, 11.9f, 2.1f, Surface::Body, c.colour("window"));
    FlaredRoof(
        c.kit,
        {.y = 11.9f, .inner = 2.2f, .outer = 4.9f, .rise = 2.1f, .sides = 6, .phase = 0, .tipLength = 0.9f},
        stone, stone);
    c.kit.Lathe({{0, 14.6f}, {1.0f, 14.6f}, {1.25f, 15.0f}, {0, 15.0f}}, 8, dark);
    c.kit.Lathe({{0, 14.9f}, {0.95f, 15.1f}, {1.2f, 15.7f}, {0.95f, 16.4f}, {0.4f, 17.0f}, {0, 17.3f}}, 8,
                stone);
    c.kit.Rock({2.1f, 14.0f, 1.6f}, {1.1f, 0.35f, 0.9f}, c.seed, 0.3f, moss, Color::clear(), 2.0f, 0);
    c.kit.Rock({-2.5f, 1.45f, 1.2f}, {1.2f, 0.4f, 0.9f}, c.seed + 1, 0.3f, moss, Color::clear(), 2.0f, 0);
}

void Pagoda(ModelContext& c) {
    // A five-storey pagoda: white walls and red posts under dark tiled roofs that shrink towards a
    // bronze spire with its rings.
    const Color wall = c.colour("wall"), wood = c.colour("wood"), roof = c.colour("roof"),
                stone = c.colour("stone");
    c.kit.Box({0, 0.35f, 0}, {10.0f, 0.7f, 10.0f}, stone);
    c.kit.Box({0, 0.95f, 0}, {8.6f, 0.5f, 8.6f}, c.colour("stoneDark"));
    float y = 1.2f;
    for (int storey = 0; storey < 5; ++storey) {
        const float f = 1.0f - 0.12f * storey;
        const float half = 2.7f * f, height = 2.5f - 0.12f * storey;
        c.kit.Box({0, y + height * 0.5f, 0}, {half * 2.0f, height, half * 2.0f}, wall);
        for (int i = 0; i < 4; ++i) {
            float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
            c.kit.Box({sx * half, y + height * 0.5f, sz * half}, {0.45f, height, 0.45f}, wood);
        }
        // A door on the ground floor, a dark window above.
        c.kit.Box({0, y + height * 0.42f, -half - 0.02f},
                  {half * 0.7f, height * (storey == 0 ? 0.8f : 0.45f), 0.1f},
                  storey == 0 ? wood : c.colour("window"));
        c.kit.Box({0, y + height - 0.15f, 0}, {half * 2.0f + 0.3f, 0.3f, half * 2.0f + 0.3f}, wood);
        const RoofShape r{.y = y + height,
                          .inner = half * 1.414f,
                          .outer = (half + 2.3f * f) * 1.414f,
                          .thickness = 0.45f,
                          .rise = 1.0f,
                          .tipLength = 0.8f * f};
        FlaredRoof(c.kit, r, roof, roof);
        y += height + r.thickness + r.rise * 0.7f;
    }
    const Color bronze = c.colour("spire");
    c.kit.Tube({{0, y - 0.6f, 0}, {0, y + 4.5f, 0}}, {0.28f, 0.16f}, 6, bronze);
    for (int ring = 0; ring < 6; ++ring) {
        float ry = y + 0.6f + ring * 0.55f, rr = 0.75f - ring * 0.06f;
        c.kit.Lathe({{0, ry}, {rr, ry}, {rr, ry + 0.16f}, {0, ry + 0.16f}}, 8, bronze);
    }
    c.kit.Lathe({{0, y + 4.2f}, {0.4f, y + 4.4f}, {0.3f, y + 4.8f}, {0, y + 5.1f}}, 8, bronze);
}

void ToriiGate(ModelContext& c) {
    // A shrine gate: two red pillars leaning in a little on black feet, the tie beam through them
    // and the black-capped lintel sweeping up at its ends.
    const Color red = c.colour("lacquer"), black = c.colour("black");
    const float span = 4.6f, top = 12.4f;
    for (float side : {-1.0f, 1.0f}) {
        Vector3 foot{side * span, 0, 0}, head{side * (span - 0.35f), top, 0};
        c.kit.Tube({foot + Vector3{0, 0.9f, 0}, head}, {0.62f, 0.52f}, 8, red);
        c.kit.Lathe({{0, 0}, {0.95f, 0}, {0.85f, 1.1f}, {0, 1.1f}}, 8, black, Matrix4x4::Translate(foot));
        c.kit.Rock(foot + Vector3{0, 0.1f, 0}, {1.5f, 0.35f, 1.3f}, c.seed + (side > 0 ? 1 : 0), 0.2f,
                   c.colour("stone"), Color::clear(), 2.0f, 1);
    }
    c.kit.Box({0, top - 2.2f, 0}, {span * 2.0f + 2.6f, 0.75f, 0.6f}, red);
    c.kit.Box({0, top - 1.0f, 0}, {0.7f, 1.7f, 0.5f}, red);
    c.kit.Box({0, top - 1.0f, -0.18f}, {1.3f, 1.25f, 0.3f}, black); // the name plaque
    // The lintel: a beam along a shallow curve, black on top of red, ends lifted.
    std::vector<std::vector<Vector3>> red_beam, black_beam;
    for (int i = 0; i <= 10; ++i) {
        float s = -1.0f + 0.2f * i, x = s * (span + 2.4f), lift = 0.75f * s * s * s * s;
        auto Section = [&](float y0, float h, float d) {
            return std::vector<Vector3>{
                {x, y0 + lift, -d}, {x, y0 + lift, d}, {x, y0 + h + lift, d}, {x, y0 + h + lift, -d}};
        };
        red_beam.push_back(Section(top, 0.7f, 0.42f));
        black_beam.push_back(Section(top + 0.7f, 0.45f, 0.55f));
    }
    c.kit.Loft(red_beam, red);
    c.kit.Loft(black_beam, black);
}

void BirdBath(ModelContext& c) {
    // A stone bath on a turned pedestal, full of water, and a sparrow come to drink at its rim.
    const Color stone = c.colour("stone");
    c.kit.Lathe({{0, 0},
                 {2.6f, 0},
                 {2.6f, 0.5f},
                 {1.5f, 1.0f},
                 {1.0f, 1.6f},
                 {0.85f, 4.6f},
                 {1.2f, 5.3f},
                 {3.3f, 6.3f},
                 {3.8f, 6.9f},
                 {3.7f, 7.1f},
                 {3.2f, 7.0f},
                 {1.6f, 6.6f},
                 {0, 6.5f}},
                12, stone);
    c.kit.Lathe({{0, 0.45f}, {2.0f, 0.45f}, {1.9f, 0.8f}, {0, 0.8f}}, 12, c.colour("stoneDark"));
    c.kit.Disc({0, 6.85f, 0}, 3.3f, 12, c.colour("water"));
    // The sparrow, facing into the bath from the rim.
    const Vector3 perch{3.6f, 7.1f, 0.6f};
    const Color bird = c.colour("bird"), belly = c.colour("belly");
    c.kit.SetPlacement(Matrix4x4::TRS(perch, Quaternion::Euler(0, 10, 0), Vector3::one()));
    c.kit.Tube({{0.55f, 0.75f, 0}, {0.0f, 0.9f, 0}, {-0.5f, 1.05f, 0}}, {0.1f, 0.42f, 0.2f}, 7, bird);
    c.kit.Tube({{0.3f, 0.55f, 0}, {-0.2f, 0.7f, 0}}, {0.25f, 0.2f}, 6, belly);
    Ball(c.kit, {-0.65f, 1.35f, 0}, 0.33f, bird);
    c.kit.Tube({{-0.95f, 1.35f, 0}, {-1.25f, 1.3f, 0}}, {0.1f, 0.01f}, 4, c.colour("beak"));
    c.kit.Box({0.95f, 0.95f, 0}, {0.7f, 0.08f, 0.3f}, bird, Quaternion::Euler(0, 0, -20));
    for (float z : {-0.15f, 0.15f})
        c.kit.Tube({{-0.1f, 0.55f, z}, {-0.1f, 0.0f, z}}, {0.04f}, 4, c.colour("beak"));
    c.kit.ResetPlacement();
}

void WaterBasin(ModelContext& c) {
    // A low stone basin kept full by a bamboo spout on crossed supports, a ladle across its rim and
    // stepping stones around it.
    const Color stone = c.colour("stone");
    c.kit.Lathe(
        {{0, 0}, {3.0f, 0}, {3.6f, 1.2f}, {3.5f, 2.5f}, {3.0f, 2.8f}, {2.3f, 2.7f}, {1.2f, 2.0f}, {0, 1.9f}},
        9, stone);
    c.kit.Disc({0, 2.45f, 0}, 2.45f, 9, c.colour("water"));
    const Color cane = c.colour("bamboo"), node = c.colour("bambooNode");
    Bamboo(c.kit, {5.2f, 0, 0.5f}, {5.2f, 4.4f, 0.5f}, 0.32f, cane, node, 1.5f);
    Bamboo(c.kit, {5.7f, 4.1f, 0.5f}, {0.9f, 3.5f, 0.5f}, 0.24f, cane, node, 1.7f);
    c.kit.Tube({{0.9f, 3.45f, 0.5f}, {0.6f, 2.6f, 0.5f}}, {0.05f, 0.03f}, 4,
               c.colour("water")); // the trickle
    // The ladle: a thin handle over the rim and its little cup.
    c.kit.Tube({{-3.6f, 2.95f, -1.4f}, {1.2f, 2.9f, -2.5f}}, {0.08f}, 4, cane);
    c.kit.Lathe({{0, 0}, {0.45f, 0}, {0.5f, 0.65f}, {0, 0.65f}}, 7, cane,
                Matrix4x4::Translate({1.5f, 2.55f, -2.55f}));
    const Vector3 stones[] = {{-4.6f, 0, 2.4f}, {-1.6f, 0, -4.4f}, {4.0f, 0, -3.4f}};
    unsigned seed = c.seed;
    for (Vector3 s : stones)
        c.kit.Rock(s + Vector3{0, 0.35f, 0}, {1.6f, 0.7f, 1.3f}, seed++, 0.35f, c.colour("stoneDark"),
                   c.colour("moss"), 0.9f, 1);
}

} // namespace Verdane::Models
