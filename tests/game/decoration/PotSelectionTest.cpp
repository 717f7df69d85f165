// Changing pots: the template's parts copied onto the scene's pot, soil and water surface, the
// fallback for a badly set-up pot, the water range, weeds on the new soil and the slot's record.
#include <gtest/gtest.h>

#include "PotTestScene.h"
#include "decoration/Decoration.h"
#include "decoration/DecorationManager.h"
#include "engine/physics/SphereCollider.h"

using engine::Vector2;
using engine::Vector3;
using pot_test::Part;

namespace {

// Runs the pot loader against the headless scene that PotScene builds afresh for each test. A test
// registers templates with AddPot, hands one to LoadPot, then reads the result back from the fixed
// pot, soil and water objects, the water manager, the weeds, the log or the save slot. LoadPot's
// second argument decides whether the slot records the pot, so tests that only look at the scene
// pass false. Meshes, materials and templates are compared by pointer, which proves that the very
// object was handed over and not one that merely looks alike.
class PotSelectionTest : public ::testing::Test, public pot_test::PotScene {
protected:
    // Reads slot 0, which exists because the PotScene constructor steps the scene once; at()
    // throws if the list is empty.
    std::string SlotPot() const { return slots->l_oSaveSlots.at(0).sPotName; }
    std::shared_ptr<engine::Mesh> Mesh(const engine::SceneObject* o) const {
        return o->GetComponent<engine::MeshFilter>()->mesh;
    }
};

TEST_F(PotSelectionTest, CopiesBodySoilAndWaterSurfaceFromTheTemplate) {
    // Position, turn and scale differ between body and soil, so a value copied to the wrong object
    // fails the test.
    Part body{"Body", 130.0f, {0, -20, 0}, {0, 30, 0}, {1.2f, 1.0f, 1.2f}};
    body.material = std::make_shared<engine::Material>(engine::Shaders::Lit);
    // The name only has to contain "dirt" to make this part the soil; the prefix does not matter.
    Part soil{"Soil_Dirt", 90.0f, {0, 2, 0}, {-90, 0, 0}, {2, 3, 1}};
    const engine::Template* t = AddPot("Pot_Wide", {body, soil}, {1.5f, 1.1f, 1.0f});
    pots->LoadPot(t, false, false);

    EXPECT_EQ(pots->oLastPot, t);
    EXPECT_EQ(Mesh(pot), body.mesh);
    EXPECT_EQ(pot->GetComponent<engine::MeshCollider>()->sharedMesh(), body.mesh);
    EXPECT_EQ(pot->GetComponent<engine::MeshRenderer>()->material(), body.material);
    EXPECT_EQ(pot->transform()->position(), body.position);
    EXPECT_NEAR(pot->transform()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(pot->transform()->localScale(), body.scale);
    EXPECT_EQ(Mesh(dirt), soil.mesh);
    EXPECT_EQ(dirt->GetComponent<engine::MeshCollider>()->sharedMesh(), soil.mesh);
    EXPECT_EQ(dirt->GetComponent<engine::MeshRenderer>()->material(), soil.material);
    EXPECT_EQ(dirt->transform()->position(), soil.position);
    // The turn of -90 reads back as 360 - 90 = 270, because angles are returned in the positive
    // range.
    EXPECT_NEAR(dirt->transform()->eulerAngles().x, 270.0f, 1e-3f);
    EXPECT_EQ(dirt->transform()->localScale(), soil.scale);
    // The water surface is the soil's shape at the soil part's size times the template's, flattened.
    EXPECT_EQ(Mesh(waterSurface), soil.mesh);
    // Soil scale 2 times root scale 1.5 gives 3; the soil object itself keeps the plain 2, as
    // checked above.
    EXPECT_FLOAT_EQ(waterSurface->transform()->localScale().x, 2.0f * 1.5f);
    // Without the flattening z would be 1 * 1.0 = 1.
    EXPECT_FLOAT_EQ(waterSurface->transform()->localScale().z, 0.0f);
    EXPECT_EQ(SlotPot(), "Pot_1"); // shown, not saved
    // Nothing of the template stays in the scene.
    EXPECT_EQ(scene->Find("Pot_Wide(Clone)"), nullptr);
}

TEST_F(PotSelectionTest, SortsChildrenBySoilInAnyLetterCaseAndTheLastOfEachKindCounts) {
    struct Case {
        std::vector<std::string> children;
        size_t soil, body;
    };
    // The two numbers are indexes into the children. In the last row "dirt" and "Dirt2" both count
    // as soil and the later one, index 2, wins; of "Body" and "Foot" the later one, index 3,
    // becomes the body.
    const Case cases[] = {
        {{"Rim", "DIRT_top"}, 1, 0},
        {{"dIrT", "Body"}, 0, 1},
        {{"Body", "dirt", "Dirt2", "Foot"}, 2, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::vector<Part> parts;
        for (const std::string& name : c.children) parts.push_back(Part(name));
        // Each case gets a name of its own, Pot_Case0 onwards, so no case replaces the template of
        // an earlier one.
        pots->LoadPot(AddPot("Pot_Case" + std::to_string(n++), parts), false, false);
        EXPECT_EQ(Mesh(dirt), parts[c.soil].mesh) << c.children[c.soil];
        EXPECT_EQ(Mesh(pot), parts[c.body].mesh) << c.children[c.body];
    }
    // A fallback to Pot_1 would have logged the warning, so zero confirms that each template was
    // accepted as it is.
    EXPECT_EQ(Count(kWarning), 0);
}

TEST_F(PotSelectionTest, APotLackingAPartLogsAndFallsBackToPotOneWhichTheSlotRecords) {
    const engine::Template* first = scene->resources().LoadTemplate("Prefabs/Pots/Pot_1");
    // In turn: soil without a body, a body without soil, and no children at all.
    const std::vector<std::vector<Part>> broken = {{Part("Dirt")}, {Part("Body")}, {}};
    int n = 0;
    for (const std::vector<Part>& parts : broken) {
        // Saves a good pot first, so the slot has to change from Pot_Other to Pot_1 in every
        // round; otherwise it could still hold Pot_1 from the round before.
        pots->LoadPot(AddPot("Pot_Other", {Part("Body"), Part("Dirt")}), true, false);
        ASSERT_EQ(SlotPot(), "Pot_Other");
        // Drops earlier lines so that the count below covers a single load.
        log.lines.clear();
        pots->LoadPot(AddPot("Pot_Broken" + std::to_string(n++), parts), true, false);
        EXPECT_EQ(Count(kWarning), 1);
        EXPECT_EQ(pots->oLastPot, first);
        EXPECT_EQ(SlotPot(), "Pot_1");
    }
    using TarnwickCore::DebugTools;
    // Rebuilds the complete coloured line, tag and message, because the internal log keeps the
    // text with its colour markup.
    const std::string line = DebugTools::LogColourToString("<b>[Tarnwick]</b> ", DebugTools::oDefaultTagColour) +
                             DebugTools::LogColourToString(kWarning, TarnwickCore::LogMessageColour::Orange);
    EXPECT_NE(DebugTools::sInternalLog().find(line), std::string::npos);
}

TEST_F(PotSelectionTest, WhenPotOneIsBrokenTooTheWarningComesTwiceAndThePotStays) {
    const engine::Template* good = AddPot("Pot_Good", {Part("Body"), Part("Dirt")});
    pots->LoadPot(good, false, false);
    const std::shared_ptr<engine::Mesh> shown = Mesh(pot);
    AddPot("Pot_1", {Part("Body")}); // replaces the good one
    log.lines.clear();
    pots->LoadPot(AddPot("Pot_Broken", {Part("Dirt")}), true, false);
    // One warning is for Pot_Broken and one for the Pot_1 it falls back to; a count of two also
    // shows that the fallback is not tried again.
    EXPECT_EQ(Count(kWarning), 2);
    EXPECT_EQ(pots->oLastPot, good);
    EXPECT_EQ(Mesh(pot), shown);
    EXPECT_EQ(SlotPot(), "Pot_1"); // as created; nothing saved
}

TEST_F(PotSelectionTest, NoTemplateShowsPotOne) {
    // Shows another pot first, so that Pot_1 at the end can only come from the null template.
    pots->LoadPot(AddPot("Pot_Good", {Part("Body"), Part("Dirt")}), false, false);
    pots->LoadPot(nullptr, false, false);
    EXPECT_EQ(pots->oLastPot->name, "Pot_1");
}

TEST_F(PotSelectionTest, TheWaterSurfaceAndItsRangeFollowThePot) {
    Verdane::PotSettings deep;
    deep.vWaterPlaneScaleMultiplier = {1.0f, 1.2f};
    deep.vWaterHeightRange = {-10.0f, 6.0f};
    // AddPot copies the two values out of the settings, so passing the address of a local is fine.
    pots->LoadPot(AddPot("Pot_Deep", {Part("Body"), Part("Dirt")}, Vector3::one(), &deep), false, false);
    EXPECT_EQ(water->vCurrentWaterHeightRange, (Vector2{-10.0f, 6.0f}));
    EXPECT_EQ(water->vCurrentWaterPlaneScaleMultiplier, (Vector2{1.0f, 1.2f}));
    // A newly loaded pot starts with its water at the lower end of the range, here -10.
    EXPECT_FLOAT_EQ(waterSurface->transform()->position().y, -10.0f);
    // A raised surface's widening is not carried into the next pot's size.
    water->SetWaterPlaneHeight(1.0f);
    // At full height the surface takes the upper multiplier: soil scale 1 * 1.2 = 1.2.
    ASSERT_FLOAT_EQ(waterSurface->transform()->localScale().x, 1.2f);
    // This pot has no settings, so the manager must return to its defaults. Its soil scale of 0.9
    // exposes a leftover widening, which would give 0.9 * 1.2 = 1.08.
    pots->LoadPot(AddPot("Pot_Plain", {Part("Body"), Part("Dirt", 100.0f, {}, {}, {0.9f, 0.9f, 1.0f})}), false, false);
    EXPECT_EQ(water->vCurrentWaterHeightRange, water->vDefaultWaterHeightRange);
    EXPECT_EQ(water->vCurrentWaterPlaneScaleMultiplier, water->vDefaultWaterPlaneScaleMultiplier);
    EXPECT_FLOAT_EQ(waterSurface->transform()->position().y, -5.6f);
    EXPECT_FLOAT_EQ(waterSurface->transform()->localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(water->fWaterPlaneHeightPercent, 0.0f);
}

TEST_F(PotSelectionTest, WeedsAreDroppedOntoTheNewSoilOrPulledWhereNoneIsUnderThem) {
    pots->LoadPot(AddPot("Pot_Low", {Part("Body"), Part("Dirt", 100.0f)}), false, false);
    const engine::Template& kind = weeds->WeedTemplates.front();
    engine::SceneObject* near = weeds->SpawnWeed(kind, {10, 0, 10}, {}, Vector3::one());
    // This weed stands about 63 from the centre and the other about 14, so a soil of radius 100
    // carries both and one of radius 30 only the nearer.
    engine::SceneObject* far = weeds->SpawnWeed(kind, {60, 0, -20}, {}, Vector3::one());
    pots->LoadPot(AddPot("Pot_High", {Part("Body"), Part("Dirt", 100.0f, {0, 4, 0})}), false, false);
    EXPECT_FLOAT_EQ(near->transform()->position().y, 4.0f);
    EXPECT_FLOAT_EQ(far->transform()->position().y, 4.0f);
    pots->LoadPot(AddPot("Pot_Small", {Part("Body"), Part("Dirt", 30.0f, {0, 2, 0})}), false, false);
    // Stops the test here on a wrong count, since front() on an empty list is undefined. The far
    // weed has been pulled by now, so its pointer must not be used again.
    ASSERT_EQ(weeds->WeedCount(), 1);
    EXPECT_EQ(weeds->LiveWeeds().front()->gameObject(), near);
    EXPECT_FLOAT_EQ(near->transform()->position().y, 2.0f);
}

TEST_F(PotSelectionTest, DecorationsAreDroppedOntoTheNewSoilOrEndAtTheOriginWhereNoneIsUnderThem) {
    auto* manager = scene->CreateObject("Decorations")->AddComponent<Verdane::DecorationManager>();
    Frames(1);
    // Builds the template on the spot without registering it, since PlaceDecorationAt takes the
    // template itself and not a path.
    engine::Template stone{"Prefabs/Decorations/Stone", "Stone", [](engine::Scene& s, engine::Transform* parent) {
        engine::SceneObject* o = s.CreateObject("Stone", parent);
        o->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        return o;
    }};
    pots->LoadPot(AddPot("Pot_Low", {Part("Body"), Part("Dirt", 100.0f)}), false, false);
    Verdane::Decoration* middle = manager->PlaceDecorationAt(stone, {10, 0, 10}, {}, 0.5f, false);
    Verdane::Decoration* west = manager->PlaceDecorationAt(stone, {-70, 0, 0}, {}, 0.5f, false);
    pots->LoadPot(AddPot("Pot_High", {Part("Body"), Part("Dirt", 100.0f, {0, 4, 0})}), false, false);
    // Compares by distance with a small tolerance, as a dropped decoration need not land on the
    // exact float.
    auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-3f; };
    EXPECT_TRUE(near(middle->transform()->position(), {10, 4, 10}));
    EXPECT_TRUE(near(west->transform()->position(), {-70, 4, 0}));
    // Soil only far to the west: the west stone lands on it, the middle one finds none on its way
    // towards the middle and ends at the world origin.
    pots->LoadPot(AddPot("Pot_West", {Part("Body"), Part("Dirt", 20.0f, {-80, 2, 0})}), false, false);
    EXPECT_TRUE(near(west->transform()->position(), {-70, 2, 0}));
    EXPECT_EQ(middle->transform()->position(), Vector3::zero());
}

TEST_F(PotSelectionTest, SavingRecordsThePotInTheOpenSlot) {
    const engine::Template* wide = AddPot("Pot_Wide", {Part("Body"), Part("Dirt")});
    // The same template is loaded twice, so the save argument is the one thing that can change the
    // slot's record.
    pots->LoadPot(wide, false, false);
    EXPECT_EQ(SlotPot(), "Pot_1");
    pots->LoadPot(wide, true, false);
    EXPECT_EQ(SlotPot(), "Pot_Wide");
    const std::vector<std::string> lines = persistence_test::Lines(files, "saveslots.bns");
    // Must hold before lines[1] is read.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with start 0 can match only at the beginning, which makes this a prefix test; what
    // follows the pot name on the line is left open.
    EXPECT_EQ(lines[1].rfind("Pot_Wide[B]", 0), 0u) << lines[1];
}

TEST_F(PotSelectionTest, TheNewSoilShowsTheWetnessOfTheOld) {
    water->SetWaterLevel(0.3f);
    // The copy of this part in the template shares its material pointer, so the test can read
    // afterwards what the loader wrote to it.
    Part soil("Dirt");
    // Starts at a value other than the expected 0.3, so the check fails if the loader leaves the
    // new soil's material alone.
    soil.material->SetFloat("_SoilWetness", 1.0f);
    pots->LoadPot(AddPot("Pot_Wet", {Part("Body"), soil}), false, false);
    EXPECT_FLOAT_EQ(soil.material->GetFloat("_SoilWetness"), 0.3f);
}

} // namespace
