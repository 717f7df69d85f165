// The pots in the assembled garden: the open slot's pot on the scene's pot, soil and water surface,
// the stand under it, and the developer key that puts the next pot in the slot.
#include <gtest/gtest.h>

#include <memory>

#include "GardenTestScene.h"
#include "decoration/PotSelection.h"
#include "engine/input/InputState.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/SaveSlots.h"

namespace {

TEST(PotAssembly, TheSlotsPotStandsOnTheStandAndTheDebugKeyPutsTheNextPotInTheSlot) {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden = garden_test::OpenGarden(scene, resources, input, {});
    garden_test::StepFrames(*scene, input, 2);
    auto* pots = garden.pot->GetComponent<Verdane::PotSelection>();
    ASSERT_NE(pots, nullptr);
    ASSERT_NE(pots->oLastPot, nullptr);
    EXPECT_EQ(pots->oLastPot->name, "Pot_1");
    EXPECT_GE(resources.LoadAllTemplates(Verdane::PotSelection::sPotFolder).size(), 10u);
    auto mesh = [](engine::SceneObject* o) { return o->GetComponent<engine::MeshFilter>()->mesh; };
    ASSERT_NE(mesh(garden.dirt), nullptr);
    // The water surface is the soil's top: its own copy, which carries the rim in its vertex alpha.
    EXPECT_EQ(mesh(garden.water)->vertices(), mesh(garden.dirt)->vertices());
    EXPECT_FLOAT_EQ(garden.stand->transform()->position().y, -58.0f) << "the foot of Pot_1";

    input.SetKey(engine::KeyCode::F6, true);
    garden_test::StepFrames(*scene, input, 1);
    input.SetKey(engine::KeyCode::F6, false);
    garden_test::StepFrames(*scene, input, 1);
    EXPECT_EQ(pots->oLastPot->name, "Pot_2");
    EXPECT_EQ(Verdane::SaveSlots::Instance()->l_oSaveSlots.at(0).sPotName, "Pot_2");
    EXPECT_FLOAT_EQ(garden.stand->transform()->position().y, -66.0f) << "the foot of Pot_2";
    EXPECT_EQ(mesh(garden.water)->vertices(), mesh(garden.dirt)->vertices()) << "the new pot's soil";
    scene.reset();
}

} // namespace
