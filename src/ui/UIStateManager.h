// The game's screen flow: which panel shows, a short history for the back button and the
// phone's back key, and the side work each state does on entry (camera locks and pivot, the
// catalogue layout, saving and zooming out when a menu opens from play, usage events).
// Reached through GameManager.Instance.oUIStateManager.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "ui/UIState.h"

namespace Verdane {

class CameraController;
class StoreUI;

// Calls into modules built later: each defaults to doing nothing, and the scene assembly binds
// the real operation once that module exists.
struct UIStateLinks {
    std::function<void()> updateInputModeUI;             // UserInput.UpdateInputModeUI: enters the tool's state
    std::function<void(bool)> deselectObject;            // UserInput.DeselectObject
    std::function<void()> saveTree;                      // SaveLoadTree.SaveToSaveSlot(ExternalFiles.iLastSaveSlot)
    std::function<void()> startFastGrowth;               // TimeManager.UI_StartFastGrowthButton
    std::function<void()> quitApplication;
    /// Desktop: the back key in play opens the in-game menu instead of quitting (phones keep quitting).
    std::function<void()> openMenu;
    std::function<bool()> backInGame;                    // the garden's own use of the back key (an open panel closes); true when taken
};

class UIStateManager : public engine::Component {
public:
    engine::Weak<CameraController> oCameraController;
    engine::Weak<StoreUI> oStoreUI; // the catalogue, which lays its pages out for the states that show it
    std::vector<std::shared_ptr<UIState>> l_oUIStateHistory;
    int iHistoryMaxCount = 5;
    std::vector<std::shared_ptr<UIState>> l_oUIStates;
    UIStateLinks links;

    void SetUIState(UIStates a_oStateName, bool a_bInstant);
    void UI_SetUISTate(int State) { SetUIState(static_cast<UIStates>(State), false); }
    void UI_SetUIStateInstant(int a_iState) { SetUIState(static_cast<UIStates>(a_iState), true); }
    void ReturnToGame();
    void UI_Back();
    void UI_BackToGame();
    std::shared_ptr<UIState> GetStateByName(UIStates a_oState) const;
    UIState* CurrentState() const { return l_oUIStateHistory.empty() ? nullptr : l_oUIStateHistory.back().get(); }
    UIState* PreviousState() const;
    // The once-per-frame work: the history cut and the back key; Update calls it.
    void FrameStep();

protected:
    void Awake() override;
    void Start() override;
    void Update() override { FrameStep(); }

private:
    void UIStateHandler(bool a_bInstant);
    void DoStateWork(const UIState* a_current, const UIState* a_previous);
    void HoldMenuLock(bool a_bHold);
    engine::Routine HandleSaveAndFileUpdate();
    void PlayClick();
    void Send(const std::string& a_sEvent);
    CameraController* Camera();
    StoreUI* Store();
};

} // namespace Verdane
