// The options' display group: window mode, vertical sync, frame-rate cap, edge smoothing and interface size, each
// taking effect as soon as it is changed.
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace Verdane {

class DisplayMenu : public engine::Component {
public:
    std::array<engine::Weak<engine::Toggle>, 3> ui_tWindowModes; // windowed, borderless, fullscreen
    engine::Weak<engine::Toggle> ui_tVsync;
    std::array<engine::Weak<engine::Toggle>, 3> ui_tFrameCaps;   // 30, 60, display rate
    std::array<engine::Weak<engine::Toggle>, 4> ui_tAntiAliasing; // the renderer's choice, off, edge filter, multisampling
    engine::Weak<engine::Slider> ui_sInterfaceScale;             // percent
    engine::Weak<engine::Text> ui_tScaleValue;

    /// Shows the stored values; change events are heard only afterwards.
    void SetUIValues();
    void BindControls();
    /// The interface size takes effect when its slider is let go (or moved with the keyboard).
    void UI_ApplyScale() { Changed(); }

protected:
    void Start() override { SetUIValues(); }

private:
    void Changed();
    void ShowScale(int a_iPercent);
    bool bInitialised = false;
};

} // namespace Verdane
