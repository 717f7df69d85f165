/*
 * Exercises the tree species from their content files to the grown tree. The authored species are
 * read into one store for the whole process; the fixture registers them in a resource set of its
 * own and creates a scene whose TreeTypeManager chooses among them. Tests that change the species
 * do so by name or legacy index, then read what follows from it: the log, the passive creature,
 * the bark of new branches. The last two tests need none of this and work on a TreeType built from
 * JSON and a LeafType made by hand.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include "core/logging/DebugTools.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/Branch.h"
#include "simulation/LeafType.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeContent.h"
#include "simulation/TreeTypeManager.h"

using namespace Verdane;

namespace {

// The position in this list is the legacy index, so the order matters as much as the names: 3
// gives Willow and 6 gives BlueSpruce. One test compares the whole list with the manager's
// conversion table.
const std::vector<std::string> kLegacy = {"Default", "xBlackAsh (Legacy)", "xChestnut (Legacy)", "Willow",
                                          "Acacia",  "Elm",                "BlueSpruce",         "Birch",
                                          "Oak",     "Chestnut",           "Pastel",             "CherryBlossom"};

// The authored species are read once: building their meshes and pictures is the slow part.
const engine::Resources& AuthoredSpecies() {
    static engine::Resources res;
    // The initialiser of a local static runs on the first call alone, so the registration happens
    // once however often tests call in. It fills res, which therefore has to stand above it.
    static const bool loaded = !RegisterTreeTypes(res, std::string(VERDANE_CONTENT_DIR)).empty();
    (void)loaded;
    return res;
}

class TreeTypeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& t : AuthoredSpecies().LoadAll<TreeType>("Prefabs/TreeTypes"))
            resources.AddAsset("Prefabs/TreeTypes/" + t->Identifier(), t);
        // The log is static and outlives a fixture, so it is set again for each test; the
        // unknown-species test searches it for its message.
        TarnwickCore::DebugTools::SetInternalLog("");
        scene = std::make_unique<engine::Scene>(&resources, nullptr, 7);
        types = scene->CreateObject("TreeTypes")->AddComponent<TreeTypeManager>();
    }

    // Declared before the scene, which is given its address: members are destroyed in reverse
    // order, so the scene goes first.
    engine::Resources resources;
    std::unique_ptr<engine::Scene> scene;
    TreeTypeManager* types = nullptr;
};

// Collects one key per species for leaf colour, bark colour and mesh size in sets; a set drops
// duplicates, so its size tells how many differ. A missing species, leaf type or colour ends the
// test at once, since later lines dereference them.
TEST_F(TreeTypeManagerTest, EveryLegacyIdentifierIsAnAuthoredSpeciesWithItsOwnLook) {
    std::set<std::string> leafColours, barkColours, meshes;
    for (const std::string& id : kLegacy) {
        auto t = resources.Load<TreeType>("Prefabs/TreeTypes/" + id);
        ASSERT_NE(t, nullptr) << id;
        ASSERT_NE(t->oLeafType, nullptr);
        ASSERT_NE(t->oTreeColour, nullptr);
        const LeafType& leaf = *t->oLeafType;
        EXPECT_GT(leaf.oCoreShape->triangles().size(), 0u) << id;
        EXPECT_GT(leaf.oOutlineLeaves->triangles().size(), 0u) << id;
        EXPECT_FALSE(t->oLeafType->Colliders().empty()) << id;
        EXPECT_TRUE(t->oPreviewTemplate.build) << id;
        int opaque = 0, clear = 0;
        const auto& px = leaf.tLeafTexture->pixels();
        // Pixels are four bytes each with alpha last, so the walk visits bytes 3, 7, 11 and so on.
        // Any alpha above zero counts as opaque.
        for (size_t i = 3; i < px.size(); i += 4) (px[i] ? opaque : clear)++;
        EXPECT_GT(opaque, 0) << id;
        EXPECT_GT(clear, 0) << id << ": cards need a cut-out ground";
        const TreeColour& c = *t->oTreeColour;
        leafColours.insert(std::to_string(c.cLeaf1.r) + std::to_string(c.cLeaf1.g) + std::to_string(c.cLeaf1.b));
        barkColours.insert(std::to_string(c.cBranch1.r) + std::to_string(c.cBranch1.g) + std::to_string(c.cBranch1.b));
        meshes.insert(std::to_string(leaf.oCoreShape->vertexCount()) + "/" + std::to_string(leaf.oOutlineLeaves->vertexCount()));
        EXPECT_EQ(t->bShowInCatalogue, id.find("(Legacy)") == std::string::npos) << id;
    }
    EXPECT_EQ(leafColours.size(), kLegacy.size()) << "no two species share their leaves' colour";
    EXPECT_EQ(barkColours.size(), kLegacy.size());
    // Ten distinct pairs of vertex counts out of twelve are enough, so a few species may be built
    // alike.
    EXPECT_GE(meshes.size(), kLegacy.size() - 2);
    EXPECT_EQ(types->l_oAllTreeTypes.size(), AuthoredSpecies().LoadAll<TreeType>("Prefabs/TreeTypes").size());
}

TEST_F(TreeTypeManagerTest, StartsOnTheDefaultWithTheFirstSpeciesReadyForTheSwapTest) {
    EXPECT_EQ(types->CurrentTreeType(), "Default");
    EXPECT_EQ(types->CurrentTreeColour(), types->oDefaultTreeType->oTreeColour);
    ASSERT_NE(types->oTestSwapType, nullptr);
    EXPECT_EQ(types->oTestSwapType, types->l_oAllTreeTypes.front());
    EXPECT_EQ(types->l_oOldTreeTypesConversion, kLegacy);
}

TEST_F(TreeTypeManagerTest, LegacyIndicesAreClampedToTheTwelveNames) {
    // Indices past either end take the nearest name: 15 becomes 11, CherryBlossom, and -3 becomes
    // 0, Default.
    const std::pair<int, const char*> cases[] = {{15, "CherryBlossom"}, {-3, "Default"}, {0, "Default"},
                                                 {3, "Willow"},         {6, "BlueSpruce"}, {11, "CherryBlossom"}};
    for (const auto& [index, id] : cases) {
        types->SetTypeLegacy(index);
        EXPECT_EQ(types->CurrentTreeType(), id) << index;
    }
}

TEST_F(TreeTypeManagerTest, AnUnknownSpeciesLogsAndFallsBackToTheDefault) {
    // Oak comes first, so that ending on Default shows a real fallback and not just the starting
    // state.
    types->SetType("Oak");
    types->SetType("Maple");
    EXPECT_EQ(types->CurrentTreeType(), "Default");
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find(
                  "Error: couldn't find tree type Maple. Tree type set to default."),
              std::string::npos);
    EXPECT_EQ(types->oTestSwapType, types->oDefaultTreeType);
}

TEST_F(TreeTypeManagerTest, SettingASpeciesSwapsTheCreatureAndBecomesTheSwapSpecies) {
    auto* passive = scene->CreateObject("PassiveDecorations")->AddComponent<PassiveDecorationManager>();
    for (const char* name : {"Frog", "Squirrel"})
        resources.AddTemplate(std::string("Prefabs/Animals/") + name,
                              [](engine::Scene& s, engine::Transform* parent) { return s.CreateObject("Model", parent); });
    types->Current(); // the default
    auto oak = resources.Load<TreeType>("Prefabs/TreeTypes/Oak");
    const std::string authored = oak->sAnimalName;
    engine::Weak<engine::SceneObject> frog(passive->SpawnPassiveDecoration("Frog"));
    // Oak gets a creature that differs from the spawned Frog. The authored name goes back right
    // after the call, because the species come from the store shared by the whole process.
    oak->sAnimalName = "Squirrel";
    types->SetType("Oak");
    oak->sAnimalName = authored;
    ASSERT_EQ(passive->PassiveDecorations.size(), 1u);
    EXPECT_EQ(passive->PassiveDecorations[0]->name(), "Squirrel");
    scene->Step(0.1f);
    EXPECT_FALSE(frog);
    EXPECT_EQ(types->oTestSwapType, oak);
    EXPECT_EQ(types->CurrentLeafType(), oak->oLeafType);
}

TEST_F(TreeTypeManagerTest, BranchesBuiltAfterAChangeTakeTheNewBarkAndEarlierOnesKeepTheirs) {
    auto* tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
    tree->SpawnInitialTree(false);
    Branch* before = tree->Branches()[0];
    // Kept by value, because CurrentTreeColour() answers for the new species once SetType has run.
    const engine::Color defaultBark = types->CurrentTreeColour()->cBranch1;
    EXPECT_EQ(before->cColour1, defaultBark);
    types->SetType("Birch");
    ASSERT_TRUE(tree->SpawnBranch(before->nNodes[0].get()));
    EXPECT_EQ(tree->Branches().back()->cColour1, types->CurrentTreeColour()->cBranch1);
    EXPECT_EQ(tree->Branches().back()->cColour2, types->CurrentTreeColour()->cBranch2);
    EXPECT_EQ(before->cColour1, defaultBark) << "existing branches are not repainted";
}

TEST(TreeTypeContentTest, AFileWithoutIdentifierIsSkippedAndMissingValuesKeepTheirDefaults) {
    EXPECT_EQ(TreeTypeContent::Build(nlohmann::json::object()), nullptr);
    // One object shows both rules: leaf1 is present but no hex code, and everything else except
    // the identifier is left out.
    auto t = TreeTypeContent::Build(nlohmann::json::parse(R"({"identifier": "Bare", "colours": {"leaf1": "green"}})"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Identifier(), "Bare");
    EXPECT_TRUE(t->bShowInCatalogue);
    EXPECT_EQ(t->sAnimalName, "");
    EXPECT_FLOAT_EQ(t->oTreeColour->textureStrength, 0.025f);
    EXPECT_EQ(t->oTreeColour->cLeaf1, TreeColour().cLeaf1) << "a colour that is not #RRGGBB is ignored";
    EXPECT_FALSE(t->oLeafType->Colliders().empty()) << "spheres made from the lobes";
}

TEST(LeafTypeTest, CollidersComeFromTheTemplateAndItsChildrenAndAreKeptAfterFirstUse) {
    LeafType leaf;
    // Makes a template builder for a given root radius. The child sphere is the same in every
    // build, so the first collider alone tells which template was used.
    auto build = [](float radius) {
        return [radius](engine::Scene& scene, engine::Transform* parent) {
            engine::SceneObject* root = scene.CreateObject("Leaves", parent);
            root->AddComponent<engine::SphereCollider>()->radius = radius;
            engine::SceneObject* child = scene.CreateObject("Lower", root->transform());
            auto* c = child->AddComponent<engine::SphereCollider>();
            c->center = {0, -0.2f, 0};
            c->radius = 0.1f;
            return root;
        };
    };
    leaf.oLeafTemplate.build = build(0.3f);
    ASSERT_EQ(leaf.Colliders().size(), 2u);
    EXPECT_FLOAT_EQ(leaf.Colliders()[0].radius, 0.3f);
    EXPECT_EQ(leaf.Colliders()[1].center, engine::Vector3(0, -0.2f, 0));
    // A new template after the first Colliders() call must change nothing: 0.3 comes back and not
    // 0.9, since the list was kept from the first build.
    leaf.oLeafTemplate.build = build(0.9f);
    EXPECT_FLOAT_EQ(leaf.Colliders()[0].radius, 0.3f);
}

} // namespace
