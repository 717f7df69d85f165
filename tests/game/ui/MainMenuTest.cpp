// The main menu over the real slot list, saver and tree: moving between slots opens or makes
// them (a new tree named after its slot), the markers and arrows follow, and the delete slider
// fades the tree and replaces it only at its end.
#include <gtest/gtest.h>

#include "../persistence/TreeWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/DeleteSaveScreen.h"
#include "ui/LoadScreen.h"
#include "ui/SaveSlotCircleController.h"
#include "ui/UIStateManager.h"

using namespace Verdane;

namespace {

class MainMenu : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    // The game's first frame with a main menu in the scene: it opens the last slot (or makes slot 0).
    void OpenMenu(int a_iSlots = 3) {
        Open(false);
        slots->iAbsoluteMaxSaveSlots = TarnwickCore::IntRef(a_iSlots);
        engine::SceneObject* m = scene->CreateObject("MainMenu");
        menu = m->AddComponent<LoadScreen>();
        left = scene->CreateObject("Left")->AddComponent<engine::Button>();
        right = scene->CreateObject("Right")->AddComponent<engine::Button>();
        name = scene->CreateObject("Name")->AddComponent<engine::InputField>();
        menu->oLeftButton = left;
        menu->oRightButton = right;
        menu->oTreeNameField = name;
        circles = scene->CreateObject("Markers")->AddComponent<SaveSlotCircleController>();
        circles->oCircleTemplate.build = [](engine::Scene& s, engine::Transform* p) {
            engine::SceneObject* o = s.CreateObject("Marker", p);
            o->AddComponent<engine::Image>();
            return o;
        };
        menu->oSaveSlotCircles = circles;
        // Trunks get the bark's material, as the garden dresses them, so the slider's fade shows.
        tree->oBranchTemplate.build = [inner = tree->oBranchTemplate.build, bark = bark](engine::Scene& s, engine::Transform* p) {
            engine::SceneObject* o = inner(s, p);
            if (o) o->AddComponent<engine::MeshRenderer>()->SetMaterial(bark);
            return o;
        };
        Frames(1);
    }
    // Pressing an arrow: with no camera to slide, the slot opens at once.
    void Move(int a_iDirection) {
        scene->time().frameCount += 1; // each tree made in its own frame, as the carousel makes them
        if (a_iDirection < 0) menu->UI_LeftButton();
        else menu->UI_RightButton();
    }
    float MarkerScale(int i) const { return circles->l_oCircleList[static_cast<size_t>(i)].Get()->transform()->localScale().x; }

    LoadScreen* menu = nullptr;
    engine::Button *left = nullptr, *right = nullptr;
    engine::InputField* name = nullptr;
    SaveSlotCircleController* circles = nullptr;
    std::shared_ptr<engine::Material> bark = std::make_shared<engine::Material>(engine::Shaders::Lit);
};

} // namespace

TEST_F(MainMenu, MovingBetweenSlotsMakesAMissingSlotOnceAndOpensTheRightTree) {
    OpenMenu();
    ASSERT_EQ(slots->l_oSaveSlots.size(), 1u);
    EXPECT_FALSE(left->interactable);
    ASSERT_EQ(circles->l_oCircleList.size(), 3u);
    EXPECT_FLOAT_EQ(MarkerScale(0), 1.0f);
    tree->SetTreeName("Juniper");
    saver->SaveToSaveSlot(0);
    Frames(1);

    Move(1);
    ASSERT_EQ(slots->l_oSaveSlots.size(), 2u);
    EXPECT_EQ(slots->l_oSaveSlots[1].sPotName, "Pot_2");
    EXPECT_EQ(tree->GetTreeName(), "Bonsai 2") << "named after the slot it was made in";
    EXPECT_EQ(name->text(), "Bonsai 2");
    EXPECT_EQ(settings->iLastSaveSlot, 1);
    EXPECT_FLOAT_EQ(MarkerScale(1), 1.0f);
    EXPECT_FLOAT_EQ(MarkerScale(0), circles->fUnselectedScale);
    EXPECT_FLOAT_EQ(circles->l_oCircleList[0].Get()->GetComponent<engine::Image>()->color.a, circles->fUnselectedAlpha);

    Move(-1);
    EXPECT_EQ(slots->l_oSaveSlots.size(), 2u);
    EXPECT_EQ(tree->GetTreeName(), "Juniper");
    EXPECT_EQ(menu->CurrentSaveIndex(), 0);
    Move(1);
    EXPECT_EQ(slots->l_oSaveSlots.size(), 2u) << "slot 1 exists now: it is opened, not made again";
    EXPECT_EQ(tree->GetTreeName(), "Bonsai 2");
    EXPECT_TRUE(right->interactable);

    // With three slots available and two in use, moving right from slot 1 makes slot 2 in Pot_1.
    Move(1);
    ASSERT_EQ(slots->l_oSaveSlots.size(), 3u);
    EXPECT_EQ(slots->l_oSaveSlots[2].sPotName, "Pot_1");
    EXPECT_EQ(tree->GetTreeName(), "Bonsai 3");
    EXPECT_FALSE(right->interactable);
    menu->SwitchSaveSlot(9); // beyond the slots: clamped
    EXPECT_EQ(menu->CurrentSaveIndex(), 2);
    EXPECT_EQ(slots->l_oSaveSlots.size(), 3u);
}

TEST_F(MainMenu, TheNextStartOpensTheLastSlotThroughTheMenu) {
    OpenMenu();
    Move(1);
    tree->SetTreeName("Maple");
    saver->SaveToSaveSlot(1);
    Frames(1);
    OpenMenu();
    EXPECT_EQ(menu->CurrentSaveIndex(), 1);
    EXPECT_EQ(tree->GetTreeName(), "Maple");
    EXPECT_EQ(name->text(), "Maple");
    EXPECT_TRUE(left->interactable);
}

TEST_F(MainMenu, TheDeleteSliderFadesTheTreeAndDeletesOnlyAtItsEnd) {
    OpenMenu();
    engine::SceneObject* states = scene->CreateObject("UIStateManager");
    auto* ui = states->AddComponent<UIStateManager>();
    for (UIStates s : {UIStates::LoadScreen, UIStates::DeleteSave}) {
        auto st = std::make_shared<UIState>();
        st->oStateName = s;
        ui->l_oUIStates.push_back(st);
    }
    engine::SceneObject* o = scene->CreateObject("DeleteSlider");
    auto* slider = o->AddComponent<engine::Slider>();
    auto* deleter = o->AddComponent<DeleteSaveScreen>();
    deleter->o_DeleteSlider = slider;
    Frames(1);
    ui->SetUIState(UIStates::LoadScreen, true);
    ui->SetUIState(UIStates::DeleteSave, true);
    tree->SetTreeName("Keep me");
    // Each branch draws with its own copy of the bark.
    const engine::Material* bark = Branches().front()->GetComponent<engine::Renderer>()->material().get();

    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bark->GetFloat("_Opacity"), 0.4f);
    EXPECT_EQ(bark->renderQueue(), engine::RenderQueue::Transparent);
    slider->SetValue(0.94f);
    deleter->Release();
    EXPECT_EQ(tree->GetTreeName(), "Keep me") << "94 % keeps the tree";
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(bark->GetFloat("_Opacity"), 1.0f) << "back at its start the tree is whole again";
    EXPECT_EQ(bark->renderQueue(), engine::RenderQueue::Geometry);
    EXPECT_EQ(ui->CurrentState()->StateName(), UIStates::DeleteSave);

    slider->SetValue(0.95f);
    deleter->Release();
    EXPECT_EQ(tree->GetTreeName(), "Bonsai 1") << "a fresh tree in the same slot";
    EXPECT_EQ(time->GetTreeAge(), 0.0);
    EXPECT_EQ(slots->l_oSaveSlots.size(), 1u);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(ui->CurrentState()->StateName(), UIStates::LoadScreen) << "back to the main menu";
}
