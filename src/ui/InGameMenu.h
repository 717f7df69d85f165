// The handlers behind the in-game interface's own buttons: the menu and what it opens, the undo
// button (shown with the prune tool, usable while undo steps exist, wiggling after a new step),
// the debug controls and, on desktop, quitting (the tree is saved first).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/UIStates.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class CameraController;
class UIStateManager;

class InGameMenu : public engine::Component {
public:
    engine::Weak<engine::SceneObject> oUndoButton;
    engine::Weak<CameraController> oCameraController;
    engine::Weak<UIStateManager> oUIStateManager;
    std::vector<engine::Weak<engine::SceneObject>> l_oDebugControls;
    bool bUndoFlashing = false;
    /// Ends the frame loop; the quit control's job once the tree is saved.
    std::function<void()> fnQuitApplication;

    void UI_MainMenuButton();
    void UI_DecorationButton();
    void UI_PlayButton();
    void UI_CreditsButton();
    void UI_OptionsButton();
    void UI_LoadButton();
    void UI_StoreButton();
    void UI_Share();
    void UI_Undo();
    /// Desktop: saves the open tree into its slot, then quits.
    void UI_QuitButton();

    /// The undo button belongs to the prune tool: its object is active only while that tool is.
    void InputModeChanged(bool a_bPrune);
    void ShowUndoButton();
    void HideUndoButton();
    void ShowHideDebugControls(bool a_bShow);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Click();
    void SetState(UIStates a_oState);
    void SetPivotSeed(bool a_bSeed);
};

} // namespace Verdane
