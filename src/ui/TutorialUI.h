// The tutorial panel: shows one step (heading and one of three layouts) and, when closed,
// completes it and moves on to the next queued step. Gameplay input waits while it shows.
#pragma once

#include <string>

#include "core/shared/Singleton.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace Verdane {

class TutorialStepData;
class TutorialUISegment;
class UIScreen;

class TutorialUI : public TarnwickCore::Singleton<TutorialUI> {
public:
    engine::Weak<UIScreen> oUIScreen;
    engine::Weak<engine::Text> ui_tHeading;
    engine::Weak<TutorialUISegment> oDescriptionOnly;
    engine::Weak<TutorialUISegment> oDescriptionAndButton;
    engine::Weak<TutorialUISegment> oImageAndDescription;
    std::string sCurrentTutStepName;

    bool IsDisplayingStep() const { return bDisplayingStep; }
    void DisplayTutorialStep(const std::string& a_sStepName, const TutorialStepData& a_oTutorial);
    void UI_Close();

    /// Longest heading and text taken from outside the game, in characters.
    static constexpr size_t kMaxOutsideHeading = 80;
    static constexpr size_t kMaxOutsideText = 600;
    static constexpr size_t kMaxOutsideButton = 40;

private:
    bool bDisplayingStep = false;
};

/// True while the scene's tutorial panel shows a step: gameplay input is ignored then.
bool TutorialStepShowing();

} // namespace Verdane
