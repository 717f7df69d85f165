// The player's tools in the assembled garden, through the pointer and keys the player uses: a drag
// across the grown tree cuts it with an undo step, holding on a branch removes it, the tool bar and
// the keys 1/2/3 choose the tool, the protected base refuses a cut with a "Nope".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GardenTestScene.h"
#include "app/SceneAssembly.h"
#include "engine/input/InputState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "input/UserInput.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/Branch.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/TreeManager.h"
#include "ui/TutorialStepData.h"
#include "ui/TutorialUI.h"
#include "ui/UIStateManager.h"

namespace {

using namespace VerdaneApp;
using engine::Vector3;
using Verdane::InputMode;

class GardenToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources_ = std::make_unique<engine::Resources>();
        input_ = std::make_unique<engine::InputState>();
        GardenOptions options;
        options.species = "Oak";
        garden_ = garden_test::OpenGarden(scene_, *resources_, *input_, options);
        garden_test::SkipTutorial(*scene_);
        // The new tree's two waiting days, played back through the button.
        Frames(12);
        garden_.hud.hud.fastGrowthButton->Press();
        Frames(105);
        line_ = garden_.input.cutLine;
        input = garden_.input.input;
    }
    void TearDown() override {
        scene_.reset();
        input_.reset();
        resources_.reset();
    }
    void Frames(int n) { garden_test::StepFrames(*scene_, *input_, n); }
    int Plays(const char* a_sGroup) { return garden_test::PlaysOf(*scene_, a_sGroup); }
    void SetTool(engine::Toggle* toggle) {
        toggle->SetIsOn(true);
        Frames(1);
    }
    void Key(engine::KeyCode key) {
        input_->SetKey(key, true);
        Frames(1);
        input_->SetKey(key, false);
        Frames(1);
    }
    Verdane::UIStates State() const { return garden_.hud.states->CurrentState()->StateName(); }
    Verdane::Branch* Trunk() const { return garden_.tree->Branches().front(); }
    size_t UndoSteps() const { return garden_.saver->l_oUndoSteps.size(); }
    Vector3 ScreenOf(const Verdane::Branch* b, int node) const {
        return garden_.rig.camera->WorldToScreenPoint(b->nNodes.at(static_cast<size_t>(node))->vPosition);
    }
    // Pressed at from, held over a few frames while sliding to to, not yet released.
    void PressAndSlide(Vector3 from, Vector3 to) {
        input_->SetMousePosition({from.x, from.y});
        input_->SetMouseButton(0, true);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            const Vector3 p = Vector3::Lerp(from, to, i / 4.0f);
            input_->SetMousePosition({p.x, p.y});
            Frames(1);
        }
    }
    void Release() {
        input_->SetMouseButton(0, false);
        Frames(1);
    }
    // A horizontal stroke just under the node: the band reaches 10 pixels up, away from the bottom centre.
    std::pair<Vector3, Vector3> StrokeUnder(const Verdane::Branch* b, int node) const {
        const Vector3 at = ScreenOf(b, node);
        return {{at.x - 40.0f, at.y - 4.0f, 0.0f}, {at.x + 40.0f, at.y - 4.0f, 0.0f}};
    }

    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::InputState> input_;
    std::unique_ptr<engine::Scene> scene_;
    GardenScene garden_;
    Verdane::DeleteLineGL* line_ = nullptr;
    Verdane::UserInput* input = nullptr;
};

TEST_F(GardenToolsTest, ADragAcrossTheTrunkDrawsTheLineThenCutsItWithAnUndoStep) {
    SetTool(garden_.hud.hud.pruneToggle);
    ASSERT_EQ(State(), Verdane::UIStates::InGamePrune);
    EXPECT_EQ(input->oInputMode(), InputMode::Prune);
    EXPECT_TRUE(garden_.rig.controller->HasLock(Verdane::UserInput::kInputModeLock)) << "a drag must not turn the view";

    const int nodes = Trunk()->NodeCount();
    ASSERT_GT(nodes, 20) << "two days grew a trunk well past its uncuttable base";
    const int target = nodes * 2 / 3;
    const auto [from, to] = StrokeUnder(Trunk(), target);
    const size_t stepsBefore = UndoSteps();
    const int soundsBefore = Plays("CutBranch");

    PressAndSlide(from, to);
    ASSERT_TRUE(line_->IsVisible()) << "the line shows while the gesture is held";
    engine::LineRenderer* drawn = line_->oLine.Get();
    ASSERT_EQ(drawn->positionCount(), 2);
    EXPECT_EQ(drawn->GetPosition(0), from);
    EXPECT_EQ(drawn->GetPosition(1), to);
    EXPECT_EQ(Trunk()->NodeCount(), nodes) << "nothing is cut before the release";
    EXPECT_EQ(UndoSteps(), stepsBefore);

    Release();
    EXPECT_FALSE(line_->IsVisible());
    EXPECT_EQ(garden_.tree->DeleteLineOrigin, Vector3::zero()) << "a later release without a press cuts nothing";
    Frames(4);
    EXPECT_LE(Trunk()->NodeCount(), target);
    EXPECT_GE(Trunk()->NodeCount(), target - 3) << "cut where the line crossed, not lower";
    EXPECT_EQ(Trunk()->tube->mesh().vertexCount(),
              static_cast<size_t>(engine::TubeVertexCount(Trunk()->NodeCount(), Trunk()->tube->settings.sides)))
        << "the drawn trunk is the shorter one";
    EXPECT_GE(UndoSteps(), stepsBefore + 1);
    EXPECT_EQ(static_cast<int>(UndoSteps() - stepsBefore), Plays("CutBranch") - soundsBefore) << "one step per cut branch";

    // Ctrl+Z takes the cut back.
    input_->SetKey(engine::KeyCode::LeftControl, true);
    Key(engine::KeyCode::Z);
    input_->SetKey(engine::KeyCode::LeftControl, false);
    Frames(1);
    EXPECT_EQ(Trunk()->NodeCount(), nodes) << "the step holds the tree before the cut";
}

TEST_F(GardenToolsTest, NoCutOutsidePruneModeNorFromAPressOnTheInterface) {
    const int nodes = Trunk()->NodeCount();
    const auto [from, to] = StrokeUnder(Trunk(), nodes * 2 / 3);
    const size_t stepsBefore = UndoSteps();

    ASSERT_EQ(State(), Verdane::UIStates::InGameGrow);
    PressAndSlide(from, to);
    EXPECT_FALSE(line_->IsVisible()) << "grow mode";
    Release();

    SetTool(garden_.hud.hud.pruneToggle);
    PressAndSlide({560.0f, 72.0f, 0.0f}, to); // from the tool bar up across the trunk
    EXPECT_FALSE(line_->IsVisible()) << "a press on the interface";
    Release();

    PressAndSlide(from, to);
    EXPECT_TRUE(line_->IsVisible());
    Key(engine::KeyCode::Alpha1); // the grow tool, while the gesture is held
    EXPECT_EQ(input->oInputMode(), InputMode::Growth);
    EXPECT_TRUE(garden_.hud.hud.growToggle->isOn()) << "the key shows on the tool bar";
    EXPECT_FALSE(garden_.rig.controller->HasLock(Verdane::UserInput::kInputModeLock));
    Release();

    Frames(4);
    EXPECT_EQ(Trunk()->NodeCount(), nodes);
    EXPECT_EQ(UndoSteps(), stepsBefore);
}

TEST_F(GardenToolsTest, HoldingOnABranchRemovesItOnceAndTheReleaseCutsNothing) {
    ASSERT_GE(garden_.tree->BranchCount(), 2) << "two days grew a side branch";
    Verdane::Branch* side = garden_.tree->Branches()[1];
    const engine::Weak<Verdane::Branch> sideAlive(side); // the hold frees the branch
    SetTool(garden_.hud.hud.pruneToggle);
    const Vector3 on = ScreenOf(side, side->NodeCount() / 2);
    const int trunkNodes = Trunk()->NodeCount();
    const int cutsBefore = Plays("CutBranch");
    input_->SetMousePosition({on.x, on.y});
    input_->SetMouseButton(0, true);
    Frames(45); // 1.5 s: past the 1.25 s hold
    EXPECT_TRUE(input->bHoldDeleteMode);
    Frames(30);
    Release();
    Frames(4);
    EXPECT_FALSE(engine::IsAlive(sideAlive) && !sideAlive.Get()->bDestroyBranch) << "the branch is gone";
    EXPECT_EQ(Plays("CutBranch") - cutsBefore, 1) << "removed once";
    EXPECT_EQ(Trunk()->NodeCount(), trunkNodes) << "the release after the hold draws no cut";
    EXPECT_FALSE(input->bHoldDeleteMode);
}

// A lesson that comes up while the hold fills ends the hold: no frozen indicator over the card, and
// the branch stays even when the press goes on after the card is closed.
TEST_F(GardenToolsTest, ALessonShownDuringAHoldEndsItAndHidesItsIndicator) {
    Verdane::Branch* side = garden_.tree->Branches()[1];
    const engine::Weak<Verdane::Branch> sideAlive(side); // a hold that went on would free it
    SetTool(garden_.hud.hud.pruneToggle);
    const Vector3 on = ScreenOf(side, side->NodeCount() / 2);
    input_->SetMousePosition({on.x, on.y});
    input_->SetMouseButton(0, true);
    Frames(15);
    ASSERT_TRUE(input->oDeleteOBJ && input->oDeleteOBJ->activeSelf()) << "the hold's ring fills beside the pointer";
    Verdane::TutorialUI* lessons = Verdane::TutorialUI::Instance();
    ASSERT_NE(lessons, nullptr);
    lessons->DisplayTutorialStep("Cut", *scene_->CreateObject("Step")->AddComponent<Verdane::TutorialStepData>());
    Frames(2);
    EXPECT_FALSE(input->oDeleteOBJ->activeSelf()) << "no ring left over the card";
    lessons->UI_Close();
    Frames(30); // still pressed, past the whole hold time
    EXPECT_FALSE(input->bHoldDeleteMode);
    EXPECT_TRUE(engine::IsAlive(sideAlive) && !sideAlive.Get()->bDestroyBranch) << "the branch stays";
    Release();
}

TEST_F(GardenToolsTest, ACutAcrossTheProtectedBaseIsRefusedWithANope) {
    SetTool(garden_.hud.hud.pruneToggle);
    const auto [from, to] = StrokeUnder(Trunk(), 5);
    const int nodes = Trunk()->NodeCount();
    PressAndSlide(from, to);
    Release();
    EXPECT_EQ(Plays("Nope"), 1);
    EXPECT_EQ(Plays("CutBranch"), 0);
    EXPECT_TRUE(line_->IsFlashing()) << "the line flashes where it was drawn";
    EXPECT_TRUE(line_->IsVisible());
    Frames(20);
    EXPECT_FALSE(line_->IsVisible());
    EXPECT_EQ(Trunk()->NodeCount(), nodes);
}

} // namespace
