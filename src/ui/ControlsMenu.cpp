/*
 * Runs the rebinding of keys as a small state machine held in sWaiting, which is empty when no row
 * waits for a key. UI_StartRebind names the action, Update polls the input each frame until a key
 * or a cancel arrives, and Finish ends the wait, stores an accepted key and redraws the labels.
 */
#include "ui/ControlsMenu.h"

#include "core/audio/AudioManager.h"
#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "input/KeyBindings.h"

namespace Verdane {

namespace {
void Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}
} // namespace

void ControlsMenu::UI_StartRebind(const std::string& a_sAction) {
    // An unknown action starts no wait, as there would be nothing to bind the key to.
    if (!KeyBindings::Of(*scene()).Find(a_sAction)) return;
    Click();
    sWaiting = a_sAction;
    iStartFrame = scene()->time().frameCount;
    scene()->Service<engine::KeyboardFocus>().Claim();
    RefreshLabels();
}

void ControlsMenu::UI_ResetKeys() {
    Click();
    // A pending wait ends first, or the next key pressed would replace a default just restored.
    sWaiting.clear();
    KeyBindings::Of(*scene()).ResetToDefaults();
    Store();
    RefreshLabels();
}

void ControlsMenu::RefreshLabels() {
    const KeyBindings& keys = KeyBindings::Of(*scene());
    for (Row& r : l_oRows) {
        engine::Text* t = r.oKeyText.Get();
        const KeyBindings::Action* a = keys.Find(r.sAction);
        if (!t || !a) continue;
        if (r.sAction == sWaiting) {
            t->text = sWaitingText;
            continue;
        }
        t->text = (a->bCtrl ? "Ctrl + " : "") + KeyBindings::KeyLabel(a->oKey);
    }
}

engine::KeyCode ControlsMenu::KeyPressed() const {
    const engine::InputState& in = scene()->input();
    // Codes are tried in ascending order, so of two keys going down in the same frame the lower
    // code wins. Codes below A are not looked at.
    for (int k = static_cast<int>(engine::KeyCode::A); k < static_cast<int>(engine::KeyCode::Count); ++k)
        if (in.GetKeyDown(static_cast<engine::KeyCode>(k))) return static_cast<engine::KeyCode>(k);
    return engine::KeyCode::None;
}

void ControlsMenu::Update() {
    if (sWaiting.empty()) return;
    // Claimed again on every frame of the wait, ahead of the early returns below.
    scene()->Service<engine::KeyboardFocus>().Claim();
    // The press that started the wait is not its answer.
    if (scene()->time().frameCount == iStartFrame) return;
    const engine::InputState& in = scene()->input();
    if (in.GetMouseButtonDown(0) || in.GetKeyDown(engine::KeyCode::Escape)) return Finish(engine::KeyCode::None);
    const engine::KeyCode key = KeyPressed();
    if (key == engine::KeyCode::None) return;
    // Ctrl and the other keys that keep their meaning are not answers; the wait goes on.
    if (KeyBindings::IsReserved(key)) return;
    Finish(key);
}

void ControlsMenu::Finish(engine::KeyCode a_oKey) {
    // Copied because Rebind still needs the name after the wait is cleared. The clearing comes
    // before RefreshLabels, which would otherwise go on showing the waiting text.
    const std::string action = sWaiting;
    sWaiting.clear();
    // None means the wait was cancelled. Then, or when Rebind refuses the key, nothing is written.
    if (a_oKey != engine::KeyCode::None && KeyBindings::Of(*scene()).Rebind(action, a_oKey)) {
        Click();
        Store();
    }
    RefreshLabels();
}

void ControlsMenu::Store() {
    if (!KeyBindings::Of(*scene()).Save(scene()->Service<engine::PlatformServices>().files()))
        TarnwickCore::DebugTools::Log(std::string("Could not write ") + KeyBindings::kFileName, "Controls");
}

} // namespace Verdane
