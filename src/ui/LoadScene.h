// The start-up loading screen: it fades in, shows a sprout growing with the progress and the
// percentage, and fades away over the garden once the start-up is done. The progress shown never
// lags behind a slow time-driven curve, so it keeps moving even while one long step runs.
// While the garden is being made nothing steps the scene: the start-up ticks this by hand.
#pragma once

#include <functional>
#include <string>

#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class CanvasGroup;
class Text;
} // namespace engine

namespace Verdane {

class LoadScene : public engine::Component {
public:
    std::string sceneToBeLoaded;
    engine::AnimationCurve fadeIn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fFadeInMultiplier = 0.25f;
    engine::AnimationCurve fakeProgress = engine::AnimationCurve::Linear(0, 0, 1, 0.9f);
    float fFakeProgressMultiplier = 6.0f;
    engine::Weak<engine::Text> loadProgressText;
    engine::Weak<engine::CanvasGroup> loadGroup;  // the content that fades in
    engine::Weak<engine::CanvasGroup> oScreenGroup; // the whole screen, background included, that fades away
    engine::Weak<engine::Animator> Tree;
    float fFadeOutSeconds = 0.45f;
    float fTimeSinceStart = 0.0f;
    float fRealProgesss = 0.0f;
    float fAdjustedProgress = 0.0f;

    /// The real progress of the start-up, 0..1, and whether it is done.
    std::function<float()> fnRealProgress;
    std::function<bool()> fnIsDone;

    /// Whether there is something to load; logs "no scene name in sceneloader" when not.
    bool BeginLoad();
    /// One frame of the screen with this frame time: the fade, the progress, the sprout and the text.
    void Tick(float a_fDeltaTime);
    bool IsDone() const { return bDone; }
    /// Fully faded away once the start-up is done.
    bool IsGone() const { return bGone; }

    /// "57%" for a shown progress of 0.579: whole percent only.
    static std::string PercentText(float a_fProgress);

protected:
    void Update() override;

private:
    void FadeAway(float a_fDeltaTime);
    bool bLoading = false;
    bool bDone = false;
    bool bGone = false;
    float fFadeOut = 0.0f;
};

} // namespace Verdane
