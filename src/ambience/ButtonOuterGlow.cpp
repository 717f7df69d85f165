/*
 * Switches a glow image's object on while a pointer holds the control down. Start settles which
 * image that is and hides it; the pointer handlers then go through Show, which does nothing when
 * there is no image.
 */
#include "ambience/ButtonOuterGlow.h"

#include "core/logging/DebugTools.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Verdane {

void ButtonOuterGlow::Start() {
    const std::string& control = gameObject()->name();
    if (!oGlowImage) {
        for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
            // Show deactivates the whole object of the image, so taking the control's own image
            // would make the control itself vanish.
            if (image->gameObject() == gameObject()) continue;
            oGlowImage = engine::Weak<engine::Image>(image);
            TarnwickCore::DebugTools::Log("Glow Image " + image->gameObject()->name() + " automatically assigned to " +
                                          control + " as one was not priovided in editor.");
            break;
        }
    }
    bFound = static_cast<bool>(oGlowImage);
    if (!bFound) {
        TarnwickCore::DebugTools::Log("Glow image for " + control + " could not be found.");
        return;
    }
    Show(false);
}

void ButtonOuterGlow::OnPointerDown(engine::PointerEventData&) {
    const engine::Selectable* control = GetComponent<engine::Selectable>();
    if (control && control->IsInteractable()) Show(true);
}

// Unlike the press, the release does not ask whether the control is interactable, so the glow also
// goes out when the control was disabled while held.
void ButtonOuterGlow::OnPointerUp(engine::PointerEventData&) { Show(false); }

void ButtonOuterGlow::Show(bool a_bOn) {
    if (engine::Image* glow = oGlowImage.Get()) glow->gameObject()->SetActive(a_bOn);
}

} // namespace Verdane
