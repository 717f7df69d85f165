// The prune tool's stand-in in the assembled garden: a drag draws the cut line and its release
// cuts the grown tree, through the same pointer the player uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GardenTestScene.h"
#include "app/PruneToolStandIn.h"
#include "app/SceneAssembly.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/Branch.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/TreeManager.h"
#include "ui/UIStateManager.h"

namespace {

using namespace VerdaneApp;
using engine::Vector3;

// Drags the pointer over a grown oak and checks when the prune tool draws its line, when the trunk
// is cut and what the undo steps then hold. The fixture opens the garden, plays the first growth
// back and keeps plain pointers into the scene, which are good only until TearDown. Tests work
// through the shared input state: the helpers set the mouse or a toggle and step frames so that
// the scene can react. PressAndSlide leaves the button down, so Release must follow before the
// next gesture.
class PruneToolStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both must exist before the garden is opened, since the scene is given references to
        // them.
        resources_ = std::make_unique<engine::Resources>();
        input_ = std::make_unique<engine::InputState>();
        GardenOptions options;
        options.species = "Oak";
        garden_ = garden_test::OpenGarden(scene_, *resources_, *input_, options);
        // The new tree's two waiting days, played back through the button.
        Frames(12);
        garden_.hud.hud.fastGrowthButton->Press();
        Frames(105);
        line_ = scene_->FindObjectOfType<Verdane::DeleteLineGL>();
        tool_ = scene_->FindObjectOfType<PruneToolStandIn>();
    }
    void TearDown() override {
        // The scene uses the input and the resources, so it has to go before them.
        scene_.reset();
        input_.reset();
        resources_.reset();
    }
    void Frames(int n) { garden_test::StepFrames(*scene_, *input_, n); }
    int CutSounds() { return garden_test::PlaysOf(*scene_, "CutBranch"); }
    // The frame lets the change of tool take effect before a test reads the state.
    void SetTool(engine::Toggle* toggle) {
        toggle->SetIsOn(true);
        Frames(1);
    }
    Verdane::UIStates State() const { return garden_.hud.states->CurrentState()->StateName(); }
    Verdane::Branch* Trunk() const { return garden_.tree->Branches().front(); }
    size_t UndoSteps() const { return garden_.saver->l_oUndoSteps.size(); }
    // Follows the trunk as it is now: after a cut the same index may be gone, and at() then
    // throws.
    Vector3 ScreenOf(int node) const {
        return garden_.rig.camera->WorldToScreenPoint(Trunk()->nNodes.at(static_cast<size_t>(node))->vPosition);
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

    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::InputState> input_;
    std::unique_ptr<engine::Scene> scene_;
    GardenScene garden_;
    Verdane::DeleteLineGL* line_ = nullptr;
    PruneToolStandIn* tool_ = nullptr;
};

TEST_F(PruneToolStandInTest, ADragAcrossTheTrunkDrawsTheLineThenCutsItWithAnUndoStep) {
    ASSERT_NE(line_, nullptr);
    ASSERT_NE(tool_, nullptr);
    SetTool(garden_.hud.hud.pruneToggle);
    ASSERT_EQ(State(), Verdane::UIStates::InGamePrune);
    EXPECT_TRUE(garden_.rig.controller->HasLock(PruneToolStandIn::kCameraLock)) << "a drag must not turn the view";

    const int nodes = Trunk()->NodeCount();
    ASSERT_GT(nodes, 20) << "two days grew a trunk well past its uncuttable base";
    // With 30 nodes the target is 20, and the checks after the cut accept 17 to 20 remaining.
    const int target = nodes * 2 / 3;
    const Vector3 at = ScreenOf(target);
    // Just under the node: the band reaches 10 pixels up from the line, away from the bottom centre.
    const Vector3 from{at.x - 40.0f, at.y - 4.0f, 0.0f}, to{at.x + 40.0f, at.y - 4.0f, 0.0f};
    const size_t stepsBefore = UndoSteps();
    const int soundsBefore = CutSounds();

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
    // A zero origin stands for no gesture in progress, so the release has to clear it.
    EXPECT_EQ(garden_.tree->DeleteLineOrigin, Vector3::zero()) << "a later release without a press cuts nothing";
    // The cut is given a few more frames to reach the trunk and its mesh before they are measured.
    Frames(4);
    EXPECT_LE(Trunk()->NodeCount(), target);
    EXPECT_GE(Trunk()->NodeCount(), target - 3) << "cut where the line crossed, not lower";
    EXPECT_EQ(Trunk()->tube->mesh().vertexCount(),
              static_cast<size_t>(engine::TubeVertexCount(Trunk()->NodeCount(), Trunk()->tube->settings.sides)))
        << "the drawn trunk is the shorter one";
    EXPECT_GE(UndoSteps(), stepsBefore + 1);
    // The stroke may take side branches along with the trunk, so the number of steps is not fixed;
    // it only has to match the number of cut sounds.
    EXPECT_EQ(static_cast<int>(UndoSteps() - stepsBefore), CutSounds() - soundsBefore) << "one step per cut branch";

    // A single undo must bring back the full trunk, however many steps the stroke made.
    garden_.saver->Undo();
    Frames(1);
    EXPECT_EQ(Trunk()->NodeCount(), nodes) << "the step holds the tree before the cut";
}

// Tries three strokes that must not cut: one in the wrong mode, one begun on the interface and one
// whose tool changes halfway. The trunk and the undo steps are compared once at the end, so a cut
// by any of them fails the test.
TEST_F(PruneToolStandInTest, NoCutOutsidePruneModeNorFromAPressOnTheInterface) {
    const int nodes = Trunk()->NodeCount();
    const Vector3 at = ScreenOf(nodes * 2 / 3);
    const Vector3 from{at.x - 40.0f, at.y - 4.0f, 0.0f}, to{at.x + 40.0f, at.y - 4.0f, 0.0f};
    const size_t stepsBefore = UndoSteps();

    ASSERT_EQ(State(), Verdane::UIStates::InGameGrow);
    PressAndSlide(from, to);
    EXPECT_FALSE(line_->IsVisible()) << "grow mode";
    Release();

    SetTool(garden_.hud.hud.pruneToggle);
    ASSERT_EQ(State(), Verdane::UIStates::InGamePrune);
    // Prune mode is on and the end point is the usual one, so only the place of the press can stop
    // this stroke.
    PressAndSlide({560.0f, 72.0f, 0.0f}, to); // from the tool bar up across the trunk
    EXPECT_FALSE(line_->IsVisible()) << "a press on the interface";
    Release();

    PressAndSlide(from, to);
    // Shows that the gesture had begun properly, so the line's vanishing below is due to the
    // change of tool.
    EXPECT_TRUE(line_->IsVisible());
    SetTool(garden_.hud.hud.growToggle); // the tool changes while the gesture is held
    EXPECT_FALSE(line_->IsVisible());
    EXPECT_FALSE(garden_.rig.controller->HasLock(PruneToolStandIn::kCameraLock));
    // The button comes up in grow mode, and this late release must not finish the cut.
    Release();

    // The same wait as after the real cut in the test above, so a cut still on its way would show.
    Frames(4);
    EXPECT_EQ(Trunk()->NodeCount(), nodes);
    EXPECT_EQ(UndoSteps(), stepsBefore);
}

} // namespace
