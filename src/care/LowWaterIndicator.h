// The warning that the soil has run dry: a panel shown while the level sits at exactly 0, whose
// image group flashes along a looping curve. It listens to the water level's 0..1 notification.
#pragma once

#include "core/shared/BehaviourExtended.h"
#include "core/tweens/Curve.h"
#include "core/shared/float01.h"

namespace engine {
class CanvasGroup;
}
namespace TarnwickCore {
class GUIScreen;
}

namespace Verdane {

class LowWaterIndicator : public TarnwickCore::BehaviourExtended {
public:
    LowWaterIndicator();

    void UI_WaterLevelChanged(TarnwickCore::float01 a_newLevel);

    /// The fading panel; the one on this object when not set.
    engine::Weak<TarnwickCore::GUIScreen> oPanel;
    /// The images that flash.
    engine::Weak<engine::CanvasGroup> oImageGroup;
    bool active = false;
    TarnwickCore::Curve flashCurve;

protected:
    void Start() override;
    void Update() override;

private:
    TarnwickCore::GUIScreen* Panel();
    void SetImageOpacity(float a_fOpacity);
    double Now() const;
};

} // namespace Verdane
