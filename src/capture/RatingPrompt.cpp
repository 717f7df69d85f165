/*
 * Decides whether the rating card may appear, and records the answer. UI_Display starts a delayed
 * ShowPrompt, which checks the state of the game again at that moment and gives up if something
 * else is showing. Both the rating button and the close button end in Close, which stores the
 * popup's identifier as completed; the next UI_Display finds it and destroys the object.
 */
#include "capture/RatingPrompt.h"

#include "capture/Weblink.h"
#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "ui/Tutorial.h"
#include "ui/TutorialUI.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane {

void RatingPrompt::Awake() {
    if (!oUIScreen) oUIScreen = GetComponent<UIScreen>();
}

void RatingPrompt::UI_Display() {
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (settings && settings->IsPopupComplete(sSettingsIdentifier)) {
        scene()->Destroy(gameObject());
        return;
    }
    const Tutorial* tutorial = Tutorial::Instance();
    // The extra 0.1 seconds lets the tutorial's own delay run out first, so ShowPrompt can see a
    // step that has just appeared. Without a tutorial the wait is 1.1 seconds.
    Invoke([this] { ShowPrompt(); }, (tutorial ? tutorial->Delay() : 1.0f) + 0.1f);
}

void RatingPrompt::ShowPrompt() {
    // Returning here marks nothing as completed, so a later UI_Display can try again. fnWaitWhile
    // is tested first because calling an empty std::function throws.
    if (TutorialStepShowing() || (fnWaitWhile && fnWaitWhile())) return;
    const UIStateManager* states = scene()->FindObjectOfType<UIStateManager>(true);
    const UIState* state = states ? states->CurrentState() : nullptr;
    if (!state || !state->Settings().IsInGame()) return;
    if (UIScreen* s = oUIScreen.Get()) s->ToggleOnOff(true, false);
    TarnwickCore::DebugTools::Log("Rating prompt shown", "RatingPrompt");
}

std::string RatingPrompt::RatingLink() {
    engine::IAppInfo& app = scene()->Service<engine::PlatformServices>().app();
    if (engine::IsMobile(app.Platform())) return "market://details?id=" + app.Identifier();
    return sWebPageURL;
}

void RatingPrompt::UI_RequestRating() {
    const std::string link = RatingLink();
    engine::IAppInfo& app = scene()->Service<engine::PlatformServices>().app();
    if (engine::IsMobile(app.Platform())) scene()->Service<engine::PlatformServices>().urls().OpenURL(link);
    else OpenLink(*scene(), link, "RatingPrompt");
    Close();
}

void RatingPrompt::Close() {
    if (ExternalFiles* settings = ExternalFiles::Instance()) settings->AddCompletedPopup(sSettingsIdentifier);
    if (UIScreen* s = oUIScreen.Get()) s->ToggleOnOff(false, false);
}

} // namespace Verdane
