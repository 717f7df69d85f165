#include "ui/InfoPopup.h"

#include "capture/Weblink.h"
#include "core/logging/DebugTools.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "persistence/ExternalFiles.h"
#include "simulation/TimeManager.h"
#include "ui/TutorialUI.h"
#include "ui/UIScreen.h"

namespace Verdane {

void InfoPopup::Awake() {
    if (!oThisScreen) oThisScreen = GetComponent<UIScreen>();
    if (UIScreen* s = oThisScreen.Get()) s->ToggleOnOff(false, true);
}

// The button makes way while the popup is open or a tutorial step stands where it would open.
void InfoPopup::Update() {
    CountDown(time().deltaTime);
    ShowInfoButton(!bOpen_ && !TutorialStepShowing());
}

// The popup waits for normal play: not while growth waits behind the button or plays back, and
// not while a tutorial step is on screen, where the two panels would crowd each other.
void InfoPopup::CountDown(float a_fDeltaTime) {
    ExternalFiles* settings = ExternalFiles::Instance();
    if (!settings || settings->bInfoPopupAppeared || bHasDisplayed || fDelayInSeconds <= 0.0f) return;
    const TimeManager* clock = TimeManager::Instance();
    if (!clock || clock->oGrowthMode != GrowthMode::Normal || TutorialStepShowing()) return;
    fDelayInSeconds -= a_fDeltaTime;
    if (fDelayInSeconds > 0.0f) return;
    Open();
    settings->SetInfoPopupAppeared();
}

void InfoPopup::Open() {
    bHasDisplayed = true;
    bOpen_ = true;
    if (UIScreen* s = oThisScreen.Get()) s->ToggleOnOff(true, false);
    TarnwickCore::DebugTools::Log("Information popup opened", "InfoPopup");
}

void InfoPopup::Close() {
    bOpen_ = false;
    if (UIScreen* s = oThisScreen.Get()) s->ToggleOnOff(false, false);
}

void InfoPopup::UI_DiscordButton() { OpenLink(*scene(), sDiscordLink, "InfoPopup"); }

void InfoPopup::UI_DisplayButton() { Open(); }

void InfoPopup::ShowInfoButton(bool a_bShow) {
    engine::SceneObject* b = oInfoButton.Get();
    if (b && b->activeSelf() != a_bShow) b->SetActive(a_bShow);
}

} // namespace Verdane
