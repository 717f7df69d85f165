// Things of wood and bamboo: the arched bridge, the bench and the fence.
#include <cmath>

#include "decoration/models/DecorationModels.h"
#include "decoration/models/ModelParts.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// The deck line of the bridge: s from -1 (one end) to 1 (the other).
constexpr float kBridgeHalfLength = 15.0f;
float DeckHeight(float s) {
    return 0.9f + 5.0f * (1.0f - s * s);
}

// A beam along the deck line from s0 to s1 at depth z, between dy0 and dy1 above the deck.
void DeckBeam(ModelKit& kit, float s0, float s1, float z, float halfDepth, float dy0, float dy1, Color c,
              int steps) {
    std::vector<std::vector<Vector3>> rings;
    for (int i = 0; i <= steps; ++i) {
        float s = s0 + (s1 - s0) * static_cast<float>(i) / static_cast<float>(steps);
        float x = s * kBridgeHalfLength, y = DeckHeight(s);
        rings.push_back({{x, y + dy0, z - halfDepth},
                         {x, y + dy0, z + halfDepth},
                         {x, y + dy1, z + halfDepth},
                         {x, y + dy1, z - halfDepth}});
    }
    kit.Loft(rings, c);
}

} // namespace

void ArchedBridge(ModelContext& c) {
    // A drum bridge: a steep wooden deck of planks between red lacquered beams and railings with
    // brass caps, resting on two stone footings.
    const Color red = c.colour("lacquer"), brass = c.colour("brass"), stone = c.colour("stone");
    const int planks = 16;
    for (int i = 0; i < planks; ++i) {
        float s0 = -1.0f + 2.0f * i / planks, s1 = -1.0f + 2.0f * (i + 1) / planks - 0.012f;
        DeckBeam(c.kit, s0, s1, 0.0f, 2.9f, -0.3f, 0.25f, i % 2 ? c.colour("deck") : c.colour("deckDark"), 1);
    }
    for (float z : {-3.1f, 3.1f}) {
        DeckBeam(c.kit, -1.0f, 1.0f, z, 0.25f, -1.1f, 0.35f, red, 12);
        DeckBeam(c.kit, -0.92f, 0.92f, z, 0.17f, 2.15f, 2.5f, red, 12);
        DeckBeam(c.kit, -0.92f, 0.92f, z, 0.1f, 1.05f, 1.25f, red, 12);
        for (int i = 0; i <= 6; ++i) {
            float s = -0.92f + 1.84f * i / 6.0f;
            Vector3 base{s * kBridgeHalfLength, DeckHeight(s), z};
            c.kit.Box(base + Vector3{0, 1.3f, 0}, {0.45f, 2.6f, 0.45f}, red);
            if (i == 0 || i == 6)
                c.kit.Lathe({{0, 2.6f}, {0.36f, 2.65f}, {0.42f, 2.95f}, {0.2f, 3.3f}, {0, 3.55f}}, 8, brass,
                            Matrix4x4::Translate(base));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        c.kit.Box({side * 14.2f, 0.5f, 0}, {3.4f, 1.0f, 7.6f}, stone, Quaternion::identity(), 0.92f);
        c.kit.Rock({side * 16.2f, 0.25f, -2.6f}, {1.2f, 0.6f, 1.0f}, c.seed + (side > 0 ? 1 : 2), 0.3f,
                   c.colour("stoneDark"), Color::clear(), 2.0f, 1);
    }
}

void Bench(ModelContext& c) {
    // A park bench: slatted wooden seat and back on curved cast-iron sides with arm rests.
    const Color iron = c.colour("iron"), wood = c.colour("wood"), dark = c.colour("woodDark");
    for (float x : {-4.7f, 4.7f}) {
        c.kit.Tube({{x, 0, -1.7f}, {x, 1.5f, -1.75f}, {x, 3.0f, -1.6f}}, {0.2f, 0.17f, 0.17f}, 6, iron);
        c.kit.Tube({{x, 0, 1.8f}, {x, 1.5f, 1.5f}, {x, 3.0f, 1.35f}, {x, 4.8f, 1.75f}, {x, 6.6f, 2.35f}},
                   {0.2f, 0.17f, 0.17f, 0.17f, 0.15f}, 6, iron);
        c.kit.Tube({{x, 3.0f, -1.6f}, {x, 3.0f, 1.35f}}, {0.15f}, 6, iron);
        c.kit.Tube({{x, 3.0f, -1.65f}, {x, 4.3f, -1.85f}, {x, 4.7f, -1.2f}, {x, 4.75f, 1.7f}},
                   {0.14f, 0.14f, 0.16f, 0.16f}, 6, iron);
        c.kit.Box({x, 4.85f, -0.1f}, {0.55f, 0.22f, 3.9f}, dark);
    }
    for (int i = 0; i < 4; ++i)
        c.kit.Box({0, 3.2f, -1.35f + 0.88f * i}, {11.0f, 0.32f, 0.72f}, i % 2 ? dark : wood);
    for (int i = 0; i < 3; ++i) {
        float t = 0.2f + 0.33f * i;
        Vector3 at{0, 3.6f + t * 3.0f, 1.45f + t * 0.85f};
        c.kit.Box(at, {11.0f, 0.75f, 0.28f}, i % 2 ? dark : wood, Quaternion::Euler(-18, 0, 0));
    }
}

void BambooFence(ModelContext& c) {
    // A piece of open bamboo fence: three stout posts, three rails across and thin canes between,
    // bound with black cord where they cross.
    const Color cane = c.colour("bamboo"), node = c.colour("bambooNode"), cord = c.colour("cord");
    for (float x : {-7.5f, 0.0f, 7.5f}) {
        Bamboo(c.kit, {x, 0, 0.2f}, {x, 6.6f, 0.2f}, 0.45f, cane, node, 1.9f);
        c.kit.Lathe({{0, 6.6f}, {0.47f, 6.6f}, {0.3f, 6.85f}, {0, 6.9f}}, 7, node,
                    Matrix4x4::Translate({x, 0, 0.2f}));
    }
    const float rails[] = {1.5f, 3.4f, 5.3f};
    for (float y : rails)
        Bamboo(c.kit, {-8.2f, y, -0.45f}, {8.2f, y, -0.45f}, 0.27f, cane, node, 2.6f);
    for (int i = 0; i < 10; ++i) {
        float x = -6.75f + 1.5f * i;
        if (std::fabs(x) < 0.4f || std::fabs(std::fabs(x) - 7.5f) < 0.4f)
            continue; // a post stands there
        Bamboo(c.kit, {x, 0.0f, 0.0f}, {x, 5.9f, 0.0f}, 0.21f, i % 2 ? cane : node, node, 2.2f);
        for (float y : rails)
            c.kit.Box({x, y, -0.25f}, {0.5f, 0.3f, 0.55f}, cord, Quaternion::Euler(0, 0, 45));
    }
}

} // namespace Verdane::Models
