/*
 * Drives the loading screen one Tick at a time, from Update or from a caller. It fades in at once,
 * shows progress after BeginLoad succeeds, and when fnIsDone reports true fades out and
 * deactivates itself. The flags bLoading, bDone and bGone are only ever set, so a finished screen
 * cannot be used again.
 */
#include "ui/LoadScene.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/PlatformLog.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Verdane {

// The small addition keeps a product such as 28.99999, left by float rounding, from showing as 28
// instead of 29.
std::string LoadScene::PercentText(float a_fProgress) {
    const int whole = static_cast<int>(std::floor(std::clamp(a_fProgress, 0.0f, 1.0f) * 100.0f + 1e-4f));
    return std::to_string(whole) + "%";
}

// Only checks the name and opens the gate; until it returns true, Tick does nothing beyond the
// fade-in.
bool LoadScene::BeginLoad() {
    if (sceneToBeLoaded.empty()) {
        engine::PlatformLog::Get().Info("no scene name in sceneloader");
        return false;
    }
    bLoading = true;
    return true;
}

void LoadScene::Update() { Tick(scene()->time().unscaledDeltaTime); }

void LoadScene::Tick(float a_fDeltaTime) {
    if (bGone) return;
    fTimeSinceStart += a_fDeltaTime;
    if (bDone) return FadeAway(a_fDeltaTime);
    engine::CanvasGroup* group = loadGroup.Get();
    if (group) group->alpha = fadeIn.Evaluate(fFadeInMultiplier > 0 ? fTimeSinceStart / fFadeInMultiplier : 1.0f);
    if (!bLoading) return;
    fRealProgesss = fnRealProgress ? std::clamp(fnRealProgress(), 0.0f, 1.0f) : 0.0f;
    const float timed = fFakeProgressMultiplier > 0 ? fTimeSinceStart / fFakeProgressMultiplier : 1.0f;
    // The larger of time and real progress is put through the curve. With the defaults, 3 of 6
    // seconds and a real 0.2 give 0.5, shown as 0.45.
    fAdjustedProgress = std::clamp(fakeProgress.Evaluate(std::max(timed, fRealProgesss)), 0.0f, 1.0f);
    if (engine::Animator* tree = Tree.Get()) {
        const engine::AnimatorState* growing = nullptr;
        for (const engine::AnimatorState& st : tree->states)
            if (st.name == "Growing") growing = &st;
        if (growing) {
            // Stopped so that progress alone sets the pose: at 0.45, a clip of 2 seconds stands at
            // 0.88 seconds.
            tree->speed = 0.0f;
            tree->Play("Growing", std::max(0.0f, fAdjustedProgress - 0.01f) * growing->length);
            tree->Advance(0.0f);
        }
    }
    if (engine::Text* t = loadProgressText.Get()) t->text = PercentText(fAdjustedProgress);
    if (fnIsDone && fnIsDone()) {
        bDone = true;
        if (engine::Text* t = loadProgressText.Get()) t->text = PercentText(1.0f);
        // The garden is live under the fading screen: presses go through to it.
        if (engine::CanvasGroup* screen = oScreenGroup.Get()) screen->blocksRaycasts = false;
    }
}

void LoadScene::FadeAway(float a_fDeltaTime) {
    fFadeOut += a_fDeltaTime;
    // With 0.45 seconds, 0.09 elapsed leaves 0.8. A duration of zero finishes on the first call.
    const float left = fFadeOutSeconds > 0 ? 1.0f - fFadeOut / fFadeOutSeconds : 0.0f;
    engine::CanvasGroup* screen = oScreenGroup.Get();
    if (screen) screen->alpha = std::max(0.0f, left);
    if (left > 0.0f) return;
    bGone = true;
    if (screen) screen->gameObject()->SetActive(false);
}

} // namespace Verdane
