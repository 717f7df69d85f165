// The words on the fast-growth button: a brand-new tree is planted ("Plant your seed"); after
// time away the button says how long passed ("3 days, 4 hours passed").
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace Verdane {

class FastGrowthLabel : public engine::Component {
public:
    engine::Weak<engine::Text> oLabel;
    /// The button, widened so the longest words still fit; none leaves its size alone.
    engine::Weak<engine::RectTransform> oButton;
    float fMinWidth = 260.0f;
    /// Room beside the words (the icon on the left, a margin on the right).
    float fPadding = 96.0f;
    std::string sNewTreeText = "Plant your seed";
    std::string sPassedSuffix = " passed";

    /// "3 days, 4 hours", "1 day", "5 hours, 20 minutes", "12 minutes" (at least one minute).
    static std::string DurationText(double a_fSeconds);
    /// What the button says for a tree of this age with this much growth waiting.
    std::string LabelFor(double a_fTreeAgeHours, double a_fWaitingSeconds) const;

protected:
    void LateUpdate() override;
};

} // namespace Verdane
