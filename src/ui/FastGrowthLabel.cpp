/*
 * Shows the waiting time in words while growth is paused, and fits the button to them. In other
 * growth modes, or while the wording stays the same, LateUpdate changes nothing.
 */
#include "ui/FastGrowthLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "simulation/TimeManager.h"

namespace Verdane {
namespace {

std::string Count(long long a_iN, const char* a_sUnit) {
    return std::to_string(a_iN) + " " + a_sUnit + (a_iN == 1 ? "" : "s");
}

} // namespace

std::string FastGrowthLabel::DurationText(double a_fSeconds) {
    // Rounded down to whole minutes but at least one, so 0 and 119 seconds both read "1 minute".
    const long long minutes = std::max(1LL, static_cast<long long>(std::floor(a_fSeconds / 60.0)));
    const long long days = minutes / 1440, hours = (minutes / 60) % 24, mins = minutes % 60;
    // At most two units are named, and minutes are dropped beside days: 90300 seconds are 1505
    // minutes, which read "1 day, 1 hour".
    if (days > 0) return hours > 0 ? Count(days, "day") + ", " + Count(hours, "hour") : Count(days, "day");
    if (hours > 0) return mins > 0 ? Count(hours, "hour") + ", " + Count(mins, "minute") : Count(hours, "hour");
    return Count(mins, "minute");
}

std::string FastGrowthLabel::LabelFor(double a_fTreeAgeHours, double a_fWaitingSeconds) const {
    // A tree with no age yet gets the new-tree text, however much time is waiting.
    if (a_fTreeAgeHours <= 0.0) return sNewTreeText;
    return DurationText(a_fWaitingSeconds) + sPassedSuffix;
}

void FastGrowthLabel::LateUpdate() {
    engine::Text* label = oLabel.Get();
    const TimeManager* clock = TimeManager::Instance();
    if (!label || !clock || clock->oGrowthMode != GrowthMode::Paused) return;
    std::string text = LabelFor(clock->GetTreeAge(), clock->fRemainingSecondsToPass);
    if (label->text == text) return;
    label->text = std::move(text);
    engine::RectTransform* button = oButton.Get();
    if (!button) return;
    // Measured after the new text is set, since the width depends on it.
    const float words = label->PreferredSize(scene()->Service<engine::UIResources>()).x;
    button->sizeDelta.x = std::max(fMinWidth, words + fPadding);
}

} // namespace Verdane
