/*
 * Fills one layout's text and fades its own screen; the link overload reuses the plain one, then
 * sets the button's label and URL.
 */
#include "ui/TutorialUISegment.h"

#include "capture/Weblink.h"
#include "engine/ui/Text.h"
#include "ui/UIScreen.h"

namespace Verdane {

void TutorialUISegment::Awake() { Screen(); }

// Looked up on demand, since Awake can run before the builder has added the UIScreen; null while
// there is none.
UIScreen* TutorialUISegment::Screen() {
    if (!oUIScreen) oUIScreen = GetComponent<UIScreen>();
    return oUIScreen.Get();
}

void TutorialUISegment::Activate(const std::string& a_sText) {
    if (engine::Text* t = ui_tDescriptionText.Get()) t->text = a_sText;
    if (UIScreen* s = Screen()) s->ToggleOnOff(true, false);
}

void TutorialUISegment::Activate(const std::string& a_sText, const std::string& a_sURL, const std::string& a_sButtonText) {
    Activate(a_sText);
    // A layout without a button has still shown its text by now.
    if (!bHasButton) return;
    if (engine::Text* t = ui_tButtonDescription.Get()) t->text = a_sButtonText;
    if (Weblink* link = oLink.Get()) link->ChangeURL(a_sURL);
}

void TutorialUISegment::Deactivate() {
    if (UIScreen* s = Screen()) s->ToggleOnOff(false, false);
}

} // namespace Verdane
