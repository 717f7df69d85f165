/*
 * Keeps the stack of interface states and turns each change into panel fades and entry work.
 * SetUIState pushes a state and UI_Back pops one; both end in UIStateHandler, which turns off the
 * entry below the top, turns on the top one and runs DoStateWork for it. FrameStep trims the stack
 * and reads the back key. The last element of the history is the current state, and each callback
 * in links is tested before its call, so an unbound one is skipped.
 */
#include "ui/UIStateManager.h"

#include "capture/CustomAnalytics.h"

#include "core/audio/AudioManager.h"
#include "core/shared/GameManager.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeyboardFocus.h"
#include "input/CameraController.h"
#include "ui/StoreUI.h"
#include "ui/ScrollingText.h"

namespace Verdane {

namespace {
engine::Weak<UIStateManager> FindManager(engine::Scene& a_scene) {
    return a_scene.FindObjectOfType<UIStateManager>();
}

bool IsInGame(const UIState* s) { return s && s->Settings().IsInGame(); }
} // namespace

void UIStateManager::Awake() {
    TarnwickCore::GameManager::SetUIStateManagerLookup(&FindManager);
}

void UIStateManager::Start() {
    // The state records in l_oUIStates must be in place before this runs, or nothing is pushed and
    // there is no current state.
    SetUIState(UIStates::InGameGrow, false);
}

StoreUI* UIStateManager::Store() {
    // The catalogue is looked up again whenever the weak reference is empty, so callers must still
    // allow for null.
    if (!oStoreUI) oStoreUI = StoreUI::Instance();
    return oStoreUI.Get();
}

CameraController* UIStateManager::Camera() {
    if (!oCameraController) oCameraController = scene()->FindObjectOfType<CameraController>();
    return oCameraController.Get();
}

UIState* UIStateManager::PreviousState() const {
    size_t n = l_oUIStateHistory.size();
    // With InGameGrow and then InGameMenu in the history, n is 2 and index 0 gives InGameGrow; a
    // single entry has no previous state.
    return n < 2 ? nullptr : l_oUIStateHistory[n - 2].get();
}

std::shared_ptr<UIState> UIStateManager::GetStateByName(UIStates a_oState) const {
    // The first record with the state wins. The history shares that record and does not copy it,
    // so pushing a state twice gives two entries for one object.
    for (const auto& s : l_oUIStates)
        if (s && s->StateName() == a_oState) return s;
    return nullptr;
}

void UIStateManager::SetUIState(UIStates a_oStateName, bool a_bInstant) {
    // Game is not pushed here: the request goes to ReturnToGame, whose callback picks the state to
    // enter.
    if (a_oStateName == UIStates::Game) {
        ReturnToGame();
        engine::PlatformLog::Get().Info("Don't use SetUIState(UIStates.Game)");
        return;
    }
    // A state without a record leaves the history as it is; the handler runs for the current one.
    if (std::shared_ptr<UIState> s = GetStateByName(a_oStateName)) l_oUIStateHistory.push_back(s);
    UIStateHandler(a_bInstant);
}

// Applies whatever is on top of the history. After a push the entry below the top is the state
// just left; after UI_Back's pop it is one further down.
void UIStateManager::UIStateHandler(bool a_bInstant) {
    UIState* current = CurrentState();
    UIState* previous = PreviousState();
    // Off comes before on: when both top entries are the same record, the last call must be the
    // one that shows it.
    if (l_oUIStateHistory.size() > 1) previous->Toggle(false, a_bInstant);
    if (current && current->StateName() == UIStates::Credits) {
        Send("CreditsOpened");
        // The credits are switched off before their panel turns on; DoStateWork then switches them
        // on.
        ScrollingText::SwitchCredits(*scene(), false);
    }
    if (current) current->Toggle(true, a_bInstant);
    if (current) DoStateWork(current, previous);
    if (previous && previous->StateName() == UIStates::Screenshot) Send("ScreenshotTaken");
    if (IsInGame(previous) && links.deselectObject) links.deselectObject(false);
}

void UIStateManager::DoStateWork(const UIState* a_current, const UIState* a_previous) {
    UIStates state = a_current->StateName();
    if (state == UIStates::InGameMenu || state == UIStates::LoadScreen) {
        // Saving, the camera's zoom and the event belong to a menu opened over play; over another
        // state only the lock is taken.
        if (IsInGame(a_previous)) {
            Send("MenuOpened");
            StartRoutine(HandleSaveAndFileUpdate());
            if (state == UIStates::LoadScreen)
                if (CameraController* c = Camera()) c->ReturnToDefault();
        }
        return HoldMenuLock(true);
    }
    // ConfirmCancel frees the camera like the in-game states, whatever its own settings say.
    if (IsInGame(a_current) || state == UIStates::ConfirmCancel) {
        if (CameraController* c = Camera()) c->SetPivotSetting(PivotAround::Seed);
        return HoldMenuLock(false);
    }
    switch (state) {
    case UIStates::Store:
        Send("StoreOpened");
        // Store shares the catalogue layout and the lock with the two ContinueGame states and
        // differs just by its event.
        [[fallthrough]];
    case UIStates::ContinueGamePots:
    case UIStates::ContinueGameTrees:
        if (StoreUI* store = Store()) store->OnStateEntered(state);
        return HoldMenuLock(true);
    case UIStates::InGameDecoration:
        Send("InGameDecorationsOpened");
        if (StoreUI* store = Store()) store->OnStateEntered(state);
        return HoldMenuLock(true);
    default:
        break;
    }
    // States that get this far leave the camera lock as they found it.
    bool credits = state == UIStates::Credits;
    if (credits || (a_previous && a_previous->StateName() == UIStates::Credits))
        ScrollingText::SwitchCredits(*scene(), credits);
}

void UIStateManager::HoldMenuLock(bool a_bHold) {
    CameraController* c = Camera();
    if (!c) return;
    // Lock and unlock must pass the same name, so that the release refers to the lock taken here.
    if (a_bHold) c->LockCamera("Menu");
    else c->UnlockCamera("Menu");
}

engine::Routine UIStateManager::HandleSaveAndFileUpdate() {
    if (links.saveTree) links.saveTree();
    if (CameraController* c = Camera()) c->SetPivotSetting(PivotAround::ZoomOutToLeft);
    co_await engine::WaitForSeconds{0.1f};
}

void UIStateManager::ReturnToGame() {
    if (links.updateInputModeUI) links.updateInputModeUI();
}

void UIStateManager::PlayClick() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

void UIStateManager::Send(const std::string& a_sEvent) { CustomAnalytics::SendEvent(a_sEvent); }

void UIStateManager::UI_Back() {
    PlayClick();
    UIState* current = CurrentState();
    // The load screen goes back to the game through the callbacks and does not pop its own entry.
    if (current && current->StateName() == UIStates::LoadScreen) {
        if (links.startFastGrowth) links.startFastGrowth();
        ReturnToGame();
        return;
    }
    // The oldest entry is never popped. This test also guarantees that the history has a current
    // entry for the next line.
    if (l_oUIStateHistory.size() <= 1) return;
    // The leaving panel must be turned off before the pop, since UIStateHandler afterwards sees
    // just the entries that remain.
    current->Toggle(false, false);
    l_oUIStateHistory.pop_back();
    UIStateHandler(false);
}

void UIStateManager::UI_BackToGame() {
    PlayClick();
    UIState* current = CurrentState();
    if (current && current->StateName() == UIStates::LoadScreen && links.startFastGrowth) links.startFastGrowth();
    ReturnToGame();
}

void UIStateManager::FrameStep() {
    // The oldest entries go first, so the current state survives: with a limit of 5 and 7 entries,
    // the first 2 are erased and the back button has 4 steps left.
    if (static_cast<int>(l_oUIStateHistory.size()) > iHistoryMaxCount)
        l_oUIStateHistory.erase(l_oUIStateHistory.begin(),
                                l_oUIStateHistory.begin() + (static_cast<int>(l_oUIStateHistory.size()) - iHistoryMaxCount));
    if (!scene()->input().GetKeyDown(engine::KeyCode::Escape)) return;
    // Escape that ends typing or a key rebinding is the field's, not a step back.
    if (engine::KeyboardFocus::Claimed(*scene())) return;
    UIState* current = CurrentState();
    // An open panel of the garden's own (the decoration settings) closes first.
    if (IsInGame(current) && links.backInGame && links.backInGame()) return;
    if (IsInGame(current) && links.openMenu) {
        links.openMenu();
        return;
    }
    // Reached in play when no menu callback is bound: the tree is saved before the request to
    // quit.
    if (IsInGame(current)) {
        if (links.saveTree) links.saveTree();
        if (links.quitApplication) links.quitApplication();
        engine::PlatformLog::Get().Info("Trying to quit");
        return;
    }
    // Escape is ignored in this state, so it cannot be left by the back key.
    if (current && current->StateName() == UIStates::ContinueGameTrees) return;
    UI_Back();
}

} // namespace Verdane
