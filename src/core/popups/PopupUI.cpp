/*
 * Feeds queued popups to the screen. DisplayPopup queues one and schedules DisplayNext, which
 * takes the front entry and opens the window; UI_Close tears it down and calls DisplayNext again
 * until the queue is empty. While displayingPopup is set, DisplayNext returns without touching the
 * queue.
 */
#include "core/popups/PopupUI.h"

#include <algorithm>

#include "core/states/GUIScreen.h"
#include "core/popups/Popup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "core/components/PlainText.h"

namespace TarnwickCore {

void PopupUI::Awake() {
    if (!guiScreen) guiScreen = GetComponent<GUIScreen>();
}

void PopupUI::DisplayPopup(const std::shared_ptr<Popup>& a_popup, bool a_overrideDelay) {
    // A popup already on screen or waiting is refused, so repeated requests don't show it twice in
    // a row.
    if (!a_popup || a_popup == currentPopup) return;
    if (std::find(displayQueue.begin(), displayQueue.end(), a_popup) != displayQueue.end()) return;
    displayQueue.push_back(a_popup);
    Invoke([this] { INV_DisplayNext(); }, a_overrideDelay ? 0.0f : delay);
}

void PopupUI::DisplayNext(bool a_skip) {
    if (displayQueue.empty() || displayingPopup) return;
    if (!a_skip && fnWaitWhile && fnWaitWhile()) {
        Invoke([this] { INV_DisplayNext(); }, delay);
        return;
    }
    std::shared_ptr<Popup> next = displayQueue.front();
    displayQueue.erase(displayQueue.begin());
    // A skip discards the front popup without showing or completing it.
    if (a_skip) return;
    displayingPopup = true;
    currentPopup = next;
    next->DisplayPopup(*scene(), popupParent ? popupParent->transform() : nullptr);
    if (engine::Text* t = displayText.Get()) {
        t->richText = false;
        t->text = PlainText(next->DisplayText(), kMaxTextChars);
    }
    if (GUIScreen* s = guiScreen.Get()) s->ToggleOnOff(true, false);
}

void PopupUI::UI_Close() {
    // Cleared first, because the DisplayNext call below returns while it is set.
    displayingPopup = false;
    if (currentPopup) currentPopup->HidePopup(*scene());
    currentPopup.reset();
    if (GUIScreen* s = guiScreen.Get()) s->ToggleOnOff(false, false);
    DisplayNext(false);
}

} // namespace TarnwickCore
