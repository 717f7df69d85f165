#include "care/LowWaterIndicator.h"

#include "core/states/GUIScreen.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Verdane {

LowWaterIndicator::LowWaterIndicator() {
    // A soft pulse: full, down to a quarter and back, once a second.
    flashCurve.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}});
    flashCurve.wrapMode = TarnwickCore::Curve::WrapMode::Loop;
}

TarnwickCore::GUIScreen* LowWaterIndicator::Panel() {
    if (!oPanel) oPanel = engine::Weak<TarnwickCore::GUIScreen>(GetComponent<TarnwickCore::GUIScreen>());
    return oPanel.Get();
}

void LowWaterIndicator::Start() {
    // A level notified before the first frame may already have shown the panel; its state wins.
    if (TarnwickCore::GUIScreen* panel = Panel()) active = panel->IsInteractable();
}

double LowWaterIndicator::Now() const { return time().fixedTime; }

void LowWaterIndicator::SetImageOpacity(float a_fOpacity) {
    if (engine::CanvasGroup* images = oImageGroup.Get()) images->alpha = a_fOpacity;
}

void LowWaterIndicator::UI_WaterLevelChanged(TarnwickCore::float01 a_newLevel) {
    if (a_newLevel == 0.0f && !active) {
        if (TarnwickCore::GUIScreen* panel = Panel()) panel->ToggleOnOff(true, false);
        SetImageOpacity(1.0f);
        flashCurve.Restart(Now());
        SetImageOpacity(flashCurve.Value(Now()));
        active = true;
        return;
    }
    if (a_newLevel != 0.0f && active) {
        if (TarnwickCore::GUIScreen* panel = Panel()) panel->ToggleOnOff(false, false);
        active = false;
    }
}

void LowWaterIndicator::Update() {
    if (active) SetImageOpacity(flashCurve.Value(Now()));
}

} // namespace Verdane
