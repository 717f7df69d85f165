/*
 * Counts quick taps and flips the debug setting after a full run; UI_Tap restarts the timer and
 * Update clears the count when it runs out.
 */
#include "ui/ToggleDebugMode.h"

#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "ui/SettingsMainMenu.h"

namespace Verdane {

void ToggleDebugMode::UI_Tap() {
    if (iCount < iTapTimes) {
        fTimer = kTapWindowSeconds;
        ++iCount;
        return;
    }
    // With iTapTimes at 6, the seventh tap gets here.
    iCount = 0;
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (SettingsMainMenu* options = scene()->FindObjectOfType<SettingsMainMenu>(true))
        options->ToggleDebugMode(!(settings && settings->bDebugUI));
}

void ToggleDebugMode::Update() {
    if (fTimer <= 0.0f) return;
    fTimer -= scene()->time().unscaledDeltaTime;
    if (fTimer <= 0.0f) {
        fTimer = 0.0f;
        iCount = 0;
    }
}

} // namespace Verdane
