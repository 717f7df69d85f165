// The screen effect of a fast-growth playback: desaturates the view and fades the in-game
// interface by progress, and keeps the interface from taking input until near the end.
#pragma once

#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Selectable;
}

namespace Verdane {

class FastGrowthManager : public TarnwickCore::BehaviourExtended {
public:
    FastGrowthManager();

    /// Clamps p to [0, 1] and applies the effect curves at it.
    void SetProgress(float p);
    /// Reads the curves and threshold from authored JSON; false (values kept) when unreadable.
    bool LoadContent(const std::string& a_sPath);

    float f_Progress = 0.0f;
    engine::AnimationCurve fastGrowthEffect;
    engine::AnimationCurve canvasFadeEffect;
    float f_InteractionThreshold = 0.95f;
    engine::Weak<engine::CameraColourGrading> oCameraColourCorrection; // the main camera's grading
    engine::CanvasGroup* UICanvas = nullptr;
    std::vector<engine::Selectable*> oInGameMenuUI;
};

} // namespace Verdane
