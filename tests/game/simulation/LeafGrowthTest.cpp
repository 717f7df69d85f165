/*
 * Checks the leaf cluster at a branch's tip: its growth and tilt, its reaction to cuts and water,
 * and the look and hit spheres it takes from the species. The fixture registers one small species
 * and then creates the manager that picks it up. Clusters are grown either through the tree or by
 * calling HandleGrowth directly, and a zero-second call makes a cluster react to its branch
 * without growing. Cases that read materials, colliders or the starting rotation first step the
 * scene once, so that the components have been set up.
 */
#include <nlohmann/json.hpp>

#include "SimulationFixture.h"
#include "engine/math/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "simulation/GiveShaderRandom.h"
#include "simulation/LeafGrowth.h"
#include "simulation/LeafType.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeContent.h"
#include "simulation/TreeTypeManager.h"

using namespace Verdane;
using engine::Vector3;

namespace {

// One small species, registered as "Default" so the manager starts with it.
nlohmann::json SmallSpecies() {
    return nlohmann::json::parse(R"({
        "identifier": "Default",
        "colours": {"leaf1": "#336633", "leaf2": "#88CC44", "textureStrength": 0.04},
        "core": {"shape": "cloud", "lobes": 3, "radius": 0.3},
        "outline": {"shape": "cards", "count": 10},
        "texture": {"pattern": "round", "size": 16},
        "colliders": [[0, 0.1, 0, 0.3], [0.2, 0, 0, 0.15]]
    })");
}

class LeafGrowthTest : public Testing::SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        species = TreeTypeContent::Build(SmallSpecies());
        // The species is registered before the manager is created, so it is there however early
        // the manager looks for it.
        scene->resources().AddAsset("Prefabs/TreeTypes/Default", species);
        types = scene->CreateObject("TreeTypes")->AddComponent<TreeTypeManager>();
    }

    // The curve's value at node count ÷ 300 sets the target; a flat curve makes it one number.
    void FlatLeafCurve(float value) { tree->oLeafGrowthCurve = engine::AnimationCurve({{0.0f, value}, {1.0f, value}}); }

    // Flattens the materials in renderer order, so a cluster with a core and an outline gives two
    // entries.
    static std::vector<std::shared_ptr<engine::Material>> Materials(LeafGrowth* leaf) {
        std::vector<std::shared_ptr<engine::Material>> out;
        for (engine::Renderer* r : leaf->Renderers())
            for (const auto& m : r->materials()) out.push_back(m);
        return out;
    }

    std::shared_ptr<TreeType> species;
    TreeTypeManager* types = nullptr;
};

TEST_F(LeafGrowthTest, A150NodeBranchTargets80AndTakes40000SecondsFromNothing) {
    // The target scale is 100 times the curve's value, so 0.8 means 80 whatever the node count.
    FlatLeafCurve(0.8f);
    BonsaiGlobal::oWaterLevel()->SetValue(0.0f); // the branch stands still; leaves grow regardless
    Branch* trunk = LoadTrunk(150);
    // One frame sets the cluster up; the scale check below shows that it adds no growth.
    scene->Step(1.0f / 30.0f);
    LeafGrowth* leaf = trunk->oLeaf;
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(leaf->transform()->localScale(), Vector3::zero());

    // Scale grows by 0.002 per second: 20000 seconds give 40, halfway to the target.
    tree->GrowBranchesAndLeaves(20000.0f);
    EXPECT_FLOAT_EQ(leaf->fMaxScale, 80.0f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 40.0f, 1e-3f);
    // 39999 seconds in total give 79.998, just short of the target, and the single second after it
    // closes the gap.
    tree->GrowBranchesAndLeaves(19999.0f);
    EXPECT_LT(leaf->transform()->localScale().x, 80.0f);
    tree->GrowBranchesAndLeaves(1.0f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 80.0f, 1e-3f);
    tree->GrowBranchesAndLeaves(5000.0f);
    EXPECT_EQ(leaf->transform()->localScale(), Vector3(80, 80, 80)) << "stops at the target";
    EXPECT_EQ(leaf->transform()->position(), trunk->nNodes.back()->vPosition);
}

TEST_F(LeafGrowthTest, ACutEmptiesTheClusterAtTheNewTipAndItRegrowsTowardsTheSmallerTarget) {
    // A slope of 1 at both keys makes the curve a straight line, so the target is 100 × nodes /
    // 300: 13.33 for 40 nodes and 6.67 for 20.
    tree->oLeafGrowthCurve = engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    Branch* trunk = LoadTrunk(40);
    LeafGrowth* leaf = trunk->oLeaf;
    leaf->HandleGrowth(100000.0f);
    ASSERT_NEAR(leaf->transform()->localScale().x, 100.0f * 40.0f / 300.0f, 1e-3f);

    // Shortens the node list directly, without telling the cluster. The cluster has to notice by
    // comparing the count with the one it remembered in iLastNodeCount.
    trunk->nNodes.resize(20);
    // With no time passing, a scale of zero can only come from the cut, not from a little
    // regrowth.
    leaf->HandleGrowth(0.0f);
    EXPECT_EQ(leaf->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(leaf->transform()->position(), trunk->nNodes.back()->vPosition);
    EXPECT_EQ(leaf->iLastNodeCount, 20);

    leaf->HandleGrowth(1000.0f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 2.0f, 1e-4f) << "the normal leaf rate, 0.002 per second";
    leaf->HandleGrowth(100000.0f);
    EXPECT_NEAR(leaf->transform()->localScale().x, 100.0f * 20.0f / 300.0f, 1e-3f);

    // Growing on is no cut.
    trunk->nNodes.push_back(std::make_unique<Node>(Vector3(0, 20, 0), trunk->nNodes.back().get(), trunk, 20, false));
    leaf->HandleGrowth(0.0f);
    EXPECT_GT(leaf->transform()->localScale().x, 0.0f);
}

TEST_F(LeafGrowthTest, AnHourOfRealFramesTiltsTheClusterAsOneHourLongStepDoes) {
    // A frame's tilt step is a few billionths of a degree, below what the read-back angles hold.
    // A cluster turned about the vertical as clusters are, already tilted a little.
    auto leaningLeaf = [this] {
        Branch* b = LoadStraightBranch(tree->nSeedNode.get(), 20, {0, 0, 0}, Vector3(1, 1, 0).Normalized());
        b->oLeaf->Initialise(Vector3::zero(), Vector3(0.3f, 137.0f, 0.0f));
        b->oLeaf->HandleGrowth(0.0f);
        return b->oLeaf;
    };
    LeafGrowth* framed = leaningLeaf();
    LeafGrowth* sliced = leaningLeaf();
    // Both clusters are built the same way, so one starting angle serves for both.
    const float start = framed->transform()->eulerAngles().x;
    ASSERT_NEAR(start, 0.3f, 1e-3f);
    // 108000 frames each add about 8.3e-9 degrees. Floats near 0.3 lie about 3e-8 apart, so adding
    // a step straight to the angle would change nothing, and the small steps have to be gathered
    // before they are applied.
    for (int f = 0; f < 30 * 3600; ++f) framed->HandleGrowth(1.0f / 30.0f);
    sliced->HandleGrowth(3600.0f);
    // Works out at 0.0009 degrees for the hour, and the 5% tolerance below still tells that apart
    // from no tilt at all.
    const float expected = 0.00025f * 3600.0f / 1000.0f;
    EXPECT_NEAR(sliced->transform()->eulerAngles().x - start, expected, expected * 0.05f);
    EXPECT_NEAR(framed->transform()->eulerAngles().x - start, expected, expected * 0.05f) << "real frames tilt as far";
}

TEST_F(LeafGrowthTest, DrynessReachesEveryLeafMaterialBothAtInitialisationAndWhenTheLevelIsSet) {
    // Set before the first step, so that the clusters meet this level while being initialised.
    // Dryness is 1 minus the water level, here 0.75.
    BonsaiGlobal::oWaterLevel()->SetValue(0.25f);
    Branch* trunk = LoadTrunk(40);
    Branch* side = LoadStraightBranch(trunk->nNodes[30].get(), 10, {0, 30, 0}, {1, 0, 0});
    scene->Step(1.0f / 30.0f);
    for (Branch* b : {trunk, side}) {
        const auto materials = Materials(b->oLeaf);
        ASSERT_EQ(materials.size(), 2u) << "core and outline";
        for (const auto& m : materials) EXPECT_FLOAT_EQ(m->GetFloat("_Dryness"), 0.75f);
    }
    // This time the level changes after set-up, so the new dryness of 0.1 must be pushed to
    // materials that already exist. The second argument asks for no watering flash.
    tree->SetTreeWaterValue(0.9f, false);
    for (Branch* b : {trunk, side})
        for (const auto& m : Materials(b->oLeaf)) EXPECT_FLOAT_EQ(m->GetFloat("_Dryness"), 0.1f);
    // Separate materials let each cluster flash and be coloured without touching the others.
    EXPECT_NE(Materials(trunk->oLeaf)[0], Materials(side->oLeaf)[0]) << "no cluster shares a material";
}

TEST_F(LeafGrowthTest, TheWateringFlashLastsThreeFramesAt30FpsAndOneFastGrowthCall) {
    Branch* trunk = LoadTrunk(20);
    // Gives the branch a renderer with a material of its own, so the flash has something besides
    // leaves to reach.
    auto* bark = trunk->gameObject()->AddComponent<engine::MeshRenderer>();
    bark->SetMaterial(std::make_shared<engine::Material>(engine::Shaders::Lit));
    scene->Step(1.0f / 30.0f);
    LeafGrowth* leaf = trunk->oLeaf;
    auto flashing = [&] {
        int lit = 0;
        // Adds up the flags, so 2 means that both core and outline are lit and 0 that neither is.
        for (const auto& m : Materials(leaf)) lit += m->GetInt("_CompletedWatering");
        return lit;
    };
    tree->SetTreeWaterValue(1.0f, true);
    EXPECT_EQ(flashing(), 2);
    EXPECT_EQ(bark->material()->GetInt("_CompletedWatering"), 1) << "the branch's own material hears the flash too";
    EXPECT_FLOAT_EQ(leaf->fWaterFlashTimer, 0.1f);
    // Two frames use up 2/30 of the 0.1 seconds, and the third takes the rest.
    leaf->HandleGrowth(1.0f / 30.0f);
    leaf->HandleGrowth(1.0f / 30.0f);
    EXPECT_EQ(flashing(), 2);
    leaf->HandleGrowth(1.0f / 30.0f);
    EXPECT_EQ(flashing(), 0);
    // Compared exactly: three float thirtieths need not sum to 0.1, so the timer must be set to
    // zero when it runs out, with no remainder kept.
    EXPECT_EQ(leaf->fWaterFlashTimer, 0.0f);

    tree->SetTreeWaterValue(1.0f, true);
    // A slice far longer than 0.1 seconds ends the flash within the same call.
    leaf->HandleGrowth(5000.0f);
    EXPECT_EQ(flashing(), 0);
}

TEST_F(LeafGrowthTest, AClusterTakesTheSpeciesShapeColoursTextureAndHitSpheres) {
    Branch* trunk = LoadTrunk(60);
    scene->Step(1.0f / 30.0f);
    LeafGrowth* leaf = trunk->oLeaf;
    ASSERT_TRUE(leaf->bInitialised);
    ASSERT_GE(leaf->MeshFilters().size(), 2u);
    EXPECT_EQ(leaf->MeshFilters()[0]->mesh, species->oLeafType->oCoreShape);
    EXPECT_EQ(leaf->MeshFilters()[1]->mesh, species->oLeafType->oOutlineLeaves);
    for (const auto& m : Materials(leaf)) {
        EXPECT_EQ(m->GetColor("_Colour1"), species->oTreeColour->cLeaf1);
        EXPECT_EQ(m->GetColor("_Colour2"), species->oTreeColour->cLeaf2);
        EXPECT_FLOAT_EQ(m->GetFloat("_TextureStrength"), 0.04f);
        EXPECT_EQ(m->GetTexture("_Texture"), species->oLeafType->tLeafTexture);
    }
    // Each collider entry of the species is a centre followed by a radius, and the spheres keep
    // the entries' order.
    const auto spheres = leaf->gameObject()->GetComponents<engine::SphereCollider>();
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(spheres[1]->center, Vector3(0.2f, 0, 0));
    EXPECT_FLOAT_EQ(spheres[1]->radius, 0.15f);

    // The player's press meets the cluster by its tag and finds the branch behind it.
    leaf->HandleGrowth(100000.0f);
    const Vector3 tip = trunk->nNodes.back()->vPosition;
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(*scene, engine::Ray(tip + Vector3(0, 0, -200), {0, 0, 1}), hit, 1000.0f));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Leaf");
    // The spheres sit on the same object as the LeafGrowth component, so a hit leads straight to
    // the cluster and from there to its branch.
    EXPECT_EQ(hit.collider->gameObject()->GetComponent<LeafGrowth>()->o_Branch, trunk);
}

TEST_F(LeafGrowthTest, ALoadedClusterKeepsItsSavedScaleAndRotationAndANewOneTurnsByAWholeDegree) {
    Branch* loaded = LoadTrunk(30);
    // Loaded before the first step, so the set-up done in that step must leave the saved scale and
    // rotation alone.
    loaded->oLeaf->LoadFromSave(loaded, {12, 12, 12}, {0, 123, 0});
    Branch* fresh = LoadStraightBranch(loaded->nNodes[20].get(), 5, {0, 20, 0}, {1, 0, 0});
    scene->Step(1.0f / 30.0f);

    EXPECT_EQ(loaded->oLeaf->Rotation(), Vector3(0, 123, 0));
    EXPECT_EQ(loaded->oLeaf->transform()->localScale(), Vector3(12, 12, 12));
    EXPECT_NEAR(loaded->oLeaf->transform()->eulerAngles().y, 123.0f, 1e-3f);
    EXPECT_EQ(loaded->oLeaf->transform()->position(), loaded->nNodes.back()->vPosition);

    const float yaw = fresh->oLeaf->Rotation().y;
    // Equal to its own floor only if it is a whole number of degrees.
    EXPECT_EQ(yaw, std::floor(yaw));
    EXPECT_GE(yaw, 0.0f);
    EXPECT_LT(yaw, 360.0f);
    EXPECT_EQ(fresh->oLeaf->transform()->localScale(), Vector3::zero()) << "a new cluster keeps the template's scale";
}

TEST_F(LeafGrowthTest, EachCopyGetsItsOwnWholeThousandthAsShaderRandom) {
    auto shared = std::make_shared<engine::Material>();
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject* o = scene->CreateObject("Tuft");
        auto* r = o->AddComponent<engine::MeshRenderer>();
        // All copies start with the same material, so the later checks can tell whether each
        // renderer was given its own.
        r->SetMaterial(shared);
        o->AddComponent<GiveShaderRandom>();
        renderers.push_back(r);
    }
    scene->Step(1.0f / 30.0f);
    bool varied = false;
    for (engine::MeshRenderer* r : renderers) {
        ASSERT_NE(r->material(), shared);
        const float v = r->material()->GetFloat("_Random");
        EXPECT_GE(v, -0.1f);
        EXPECT_LE(v, 0.1f);
        // Most thousandths have no exact float value, hence the small tolerance around the nearest
        // whole number.
        EXPECT_NEAR(v * 1000.0f, std::round(v * 1000.0f), 1e-3f);
        // There are only 201 thousandths from -0.1 to 0.1, so some of the 40 copies may well
        // match. One that differs from the first is enough.
        varied = varied || v != renderers[0]->material()->GetFloat("_Random");
    }
    EXPECT_TRUE(varied);
    // Had the value been written to the shared material, every other user of that material would
    // have received it too.
    EXPECT_FALSE(shared->HasProperty("_Random"));
}

} // namespace
