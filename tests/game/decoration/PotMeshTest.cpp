// The pot meshes: a round sweep is the lathe the first two pots were made with, offset outlines keep
// their walls even, and every authored pot is closed where the tree, the water and the player meet it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "decoration/PotMeshBuilder.h"
#include "decoration/PotSelection.h"
#include "decoration/PotTemplates.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using engine::Vector2;
using engine::Vector3;
using Verdane::PotDefinition;
using Verdane::PotOutline;

namespace {

const std::string kPotFolder = std::string(VERDANE_SOURCE_DIR) + "/content/pots";

std::vector<PotDefinition> ContentPots() {
    static const std::vector<PotDefinition> pots = Verdane::PotTemplates::ReadFolder(kPotFolder);
    return pots;
}

const PotDefinition& Pot(const std::string& a_sName) {
    static const std::vector<PotDefinition> pots = ContentPots();
    for (const PotDefinition& p : pots)
        if (p.name == a_sName) return p;
    throw std::runtime_error("no pot " + a_sName);
}

void ExpectSameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    ASSERT_EQ(a.vertexCount(), b.vertexCount());
    EXPECT_EQ(a.vertices(), b.vertices());
    EXPECT_EQ(a.normals(), b.normals());
    EXPECT_EQ(a.colors(), b.colors());
    EXPECT_EQ(a.triangles(), b.triangles());
}

// The first two pots are stored in players' slots: they must look exactly as they did when they
// were lathes of the garden look (the lip colouring the top six units).
TEST(PotMeshTest, TheFirstTwoPotsAreTheLathesTheyWere) {
    struct Old {
        const char* name;
        int segments;
        const char *body, *lip;
        std::vector<Vector2> profile, soil;
    };
    const Old pots[] = {
        {"Pot_1", 28, "#6F8FA3", "#7F9DB0",
         {{0, -58}, {86, -58}, {88, -52}, {96, -50}, {112, -32}, {121, -12}, {125, 1}, {131, 3}, {131, 8}, {121, 8}, {117, 3}, {113, -4}},
         {{114, -4}, {96, -2.4f}, {70, -0.6f}, {40, 0.7f}, {16, 1.3f}, {0, 1.5f}}},
        {"Pot_2", 6, "#B9745A", "#CC8A6E",
         {{0, -66}, {98, -66}, {101, -60}, {108, -8}, {116, 0}, {116, 6}, {107, 6}, {103, -3}},
         {{103.5f, -3}, {80, -1.6f}, {45, 0.4f}, {0, 1.5f}}},
    };
    for (const Old& old : pots) {
        SCOPED_TRACE(old.name);
        engine::LatheOptions o;
        o.segments = old.segments;
        o.flatShading = true;
        engine::Color body, lip;
        engine::Color::FromHex(old.body, body);
        engine::Color::FromHex(old.lip, lip);
        float top = -1e9f;
        for (Vector2 p : old.profile) top = std::max(top, p.y);
        for (Vector2 p : old.profile) o.profileColors.push_back(p.y >= top - 6.0f ? lip : body);
        Verdane::PotAssets now = Verdane::PotTemplates::Build(Pot(old.name));
        ExpectSameMesh(*now.body, *engine::MeshBuilder::Lathe(old.profile, o));
        engine::LatheOptions s;
        s.segments = old.segments;
        s.flatShading = true;
        auto soil = engine::MeshBuilder::Lathe(old.soil, s);
        engine::MeshBuilder::Transform(*soil, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(90, 0, 0)));
        ExpectSameMesh(*now.soil, *soil);
    }
}

TEST(PotMeshTest, OvalAndRectangularWallsKeepTheirThicknessAndStraightSides) {
    for (PotOutline::Shape shape : {PotOutline::Shape::Oval, PotOutline::Shape::Rectangle}) {
        PotOutline o;
        o.shape = shape;
        o.halfX = 60.0f;
        o.halfZ = 25.0f;
        o.segments = 32;
        for (const PotOutline::Sample& s : o.Samples()) {
            const Vector3 inner = o.Point(s, 10.0f, 0.0f, 0.0f), outer = o.Point(s, 16.0f, 0.0f, 0.0f);
            EXPECT_NEAR((outer - inner).Magnitude(), 6.0f, 1e-4f);
            if (shape == PotOutline::Shape::Rectangle && std::abs(s.normal.x - 1.0f) < 1e-6f)
                EXPECT_NEAR(outer.x, 76.0f, 1e-4f); // the long side is flat
        }
    }
}

// Each authored pot as the scene shows it, with colliders on its parts as the pot loader gives them.
class ContentPotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Verdane::PotTemplates::Register(scene.resources(), ContentPots(), 20.0f);
    }
    engine::SceneObject* Show(const std::string& a_sName) {
        engine::SceneObject* root = scene.Instantiate("Prefabs/Pots/" + a_sName);
        for (const auto& child : root->children()) {
            const bool soil = child->name() == Verdane::PotTemplates::kSoilName;
            child->SetTag(soil ? "Dirt" : "Pot");
            child->AddComponent<engine::MeshCollider>()->SetSharedMesh(child->GetComponent<engine::MeshFilter>()->mesh);
        }
        return root;
    }
    // The tag of the first collider met, and where.
    std::string First(Vector3 a_vFrom, Vector3 a_vDirection, Vector3* a_vPoint = nullptr) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(scene, engine::Ray(a_vFrom, a_vDirection), hit, 1000.0f)) return "nothing";
        if (a_vPoint) *a_vPoint = hit.point;
        return hit.gameObject()->tag();
    }
    engine::Scene scene;
};

TEST_F(ContentPotTest, TheCatalogueHasTenPotsOrMoreOfEveryShapeGlazedAndRaw) {
    const std::vector<PotDefinition> pots = ContentPots();
    EXPECT_GE(pots.size(), 10u);
    std::set<std::string> names;
    std::set<PotOutline::Shape> shapes;
    bool glazed = false, raw = false;
    for (const PotDefinition& p : pots) {
        names.insert(p.name);
        shapes.insert(p.outline.shape);
        (p.gloss > 0.0f ? glazed : raw) = true;
    }
    EXPECT_EQ(names.size(), pots.size());
    EXPECT_TRUE(names.count("Pot_1") && names.count("Pot_2"));
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(glazed && raw);
}

// The catalogue's preview camera shows 145 units either side of its centre (its authored size); each pot's preview placement brings it whole and centred into that view.
TEST_F(ContentPotTest, EveryPotFitsTheCataloguePreviewCentred) {
    constexpr float kHalfView = 145.0f;
    for (const PotDefinition& p : ContentPots()) {
        SCOPED_TRACE(p.name);
        const engine::Bounds b = Verdane::PotTemplates::Build(p).body->bounds();
        const float s = p.previewScale;
        EXPECT_LT(std::max(b.extents.x, b.extents.z) * s, kHalfView);
        EXPECT_LT(b.extents.y * s, kHalfView);
        EXPECT_NEAR(b.center.y * s + p.previewOffset.y, 0.0f, 12.0f) << "the pot's middle at the view's";
    }
}

TEST_F(ContentPotTest, EveryPotHoldsItsSoilWaterAndTreeWhereTheyMeetIt) {
    for (const PotDefinition& p : ContentPots()) {
        SCOPED_TRACE(p.name);
        engine::SceneObject* shown = Show(p.name);
        float bottom = 1e9f, top = -1e9f;
        for (const Verdane::PotProfilePoint& q : p.profile) bottom = std::min(bottom, q.at.y), top = std::max(top, q.at.y);
        const float rim = p.soil.front().at.x, rimHeight = p.soil.front().at.y, centre = p.soil.back().at.y;
        // The tree's base sits in the soil.
        Vector3 at;
        ASSERT_EQ(First({0, 60, 0}, Vector3::down(), &at), "Dirt");
        EXPECT_GT(at.y, 0.5f);
        EXPECT_LT(at.y, 2.5f);
        for (float angle = 10.0f; angle < 360.0f; angle += 45.0f) { // off the ring's vertices
            SCOPED_TRACE(angle);
            // Soil reaches out to the walls: rays just inside its rim land on it, not into the pot.
            const Vector3 inside = p.outline.PointToward(angle, rim * 0.85f, 60.0f);
            EXPECT_EQ(First(inside, Vector3::down()), "Dirt");
            // The walls face outwards all round and the whole height below the soil.
            const Vector3 outward = p.outline.PointToward(angle, 1.0f, 0.0f) - p.outline.PointToward(angle, 0.0f, 0.0f);
            for (float y : {bottom + 6.0f, 0.5f * (bottom + rimHeight)}) {
                const Vector3 far = p.outline.PointToward(angle, 400.0f, y);
                EXPECT_EQ(First(far, outward * -1.0f), "Pot") << "at height " << y;
            }
        }
        // The water rises from under the soil's rim to above its middle, and stays below the rim of the pot.
        const Vector2 range = p.water ? p.water->second : Vector2{-5.6f, 2.9f};
        EXPECT_LT(range.x, rimHeight);
        EXPECT_GT(range.y, centre);
        EXPECT_LT(range.y, top);
        scene.DestroyImmediate(shown);
    }
}

} // namespace
