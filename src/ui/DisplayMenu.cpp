/*
 * Carries the display settings between the controls and DisplayOptions. SetUIValues fills the
 * controls without notifying, and Changed reads them back and hands the result to
 * DisplayOptions::Set. BindControls attaches the listeners, but until SetUIValues has run Changed
 * ignores them. Dragging the scale slider only updates the percentage text; its value is applied
 * through UI_ApplyScale or along with the next change of another control.
 */
#include "ui/DisplayMenu.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/DisplayOptions.h"

namespace Verdane {

namespace {
// The position in this list is the index in ui_tFrameCaps, for showing and for reading back, so
// the two must keep the same order.
constexpr int kCaps[3] = {30, 60, 0};
// In the order of the chips.
constexpr engine::AntiAliasing kSmoothing[4] = {engine::AntiAliasing::Automatic, engine::AntiAliasing::Off,
                                                engine::AntiAliasing::EdgeFilter, engine::AntiAliasing::Multisample};
// The scale slider moves in 5 % steps: whole numbers on the slider are twentieths above 75 %.
constexpr int kScaleStep = 5;
} // namespace

void DisplayMenu::BindControls() {
    // Only a toggle that turns on is acted on; one that turns off does not say what was chosen
    // instead.
    for (const auto& t : ui_tWindowModes)
        if (engine::Toggle* toggle = t.Get()) toggle->onValueChanged.AddListener([this](bool on) { if (on) Changed(); });
    for (const auto& t : ui_tFrameCaps)
        if (engine::Toggle* toggle = t.Get()) toggle->onValueChanged.AddListener([this](bool on) { if (on) Changed(); });
    for (const auto& t : ui_tAntiAliasing)
        if (engine::Toggle* toggle = t.Get()) toggle->onValueChanged.AddListener([this](bool on) { if (on) Changed(); });
    if (engine::Toggle* v = ui_tVsync.Get()) v->onValueChanged.AddListener([this](bool) { Changed(); });
    if (engine::Slider* s = ui_sInterfaceScale.Get()) {
        // The slider runs from 15 to 40, which stands for 75 to 200 percent.
        s->minValue = DisplayOptions::kMinScale / kScaleStep;
        s->maxValue = DisplayOptions::kMaxScale / kScaleStep;
        s->wholeNumbers = true;
        s->onValueChanged.AddListener([this](float v) {
            ShowScale(static_cast<int>(std::lround(v)) * kScaleStep);
            // The size changes when the handle is let go: a canvas rescaling under a dragging
            // finger would move the slider away from it.
        });
    }
}

void DisplayMenu::ShowScale(int a_iPercent) {
    if (engine::Text* t = ui_tScaleValue.Get()) t->text = std::to_string(a_iPercent) + " %";
}

void DisplayMenu::SetUIValues() {
    const DisplayValues& v = DisplayOptions::Of(*scene()).Values();
    for (int i = 0; i < 3; ++i) {
        if (engine::Toggle* t = ui_tWindowModes[i].Get()) t->SetIsOnWithoutNotify(static_cast<int>(v.eWindowMode) == i);
        if (engine::Toggle* t = ui_tFrameCaps[i].Get()) t->SetIsOnWithoutNotify(v.iFrameCap == kCaps[i]);
    }
    for (int i = 0; i < 4; ++i)
        if (engine::Toggle* t = ui_tAntiAliasing[i].Get()) t->SetIsOnWithoutNotify(v.eAntiAliasing == kSmoothing[i]);
    if (engine::Toggle* t = ui_tVsync.Get()) t->SetIsOnWithoutNotify(v.bVsync);
    // The division is on integers, so a value between two steps shows at the lower one: 83 gives
    // 16, the 80 % position.
    if (engine::Slider* s = ui_sInterfaceScale.Get()) s->SetValueWithoutNotify(static_cast<float>(v.iInterfaceScale / kScaleStep));
    // The silent update above does not reach the listener that writes the percentage, so the text
    // is set here.
    ShowScale(v.iInterfaceScale);
    bInitialised = true;
}

void DisplayMenu::Changed() {
    if (!bInitialised) return;
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
    // Starting from the stored values keeps a setting whose control is missing, or whose group has
    // no toggle on.
    DisplayValues v = DisplayOptions::Of(*scene()).Values();
    for (int i = 0; i < 3; ++i) {
        if (const engine::Toggle* t = ui_tWindowModes[i].Get(); t && t->isOn()) v.eWindowMode = static_cast<WindowMode>(i);
        if (const engine::Toggle* t = ui_tFrameCaps[i].Get(); t && t->isOn()) v.iFrameCap = kCaps[i];
    }
    for (int i = 0; i < 4; ++i)
        if (const engine::Toggle* t = ui_tAntiAliasing[i].Get(); t && t->isOn()) v.eAntiAliasing = kSmoothing[i];
    if (const engine::Toggle* t = ui_tVsync.Get()) v.bVsync = t->isOn();
    // Read on every change, whichever control caused it. A handle at 21 gives 105 percent.
    if (const engine::Slider* s = ui_sInterfaceScale.Get())
        v.iInterfaceScale = static_cast<int>(std::lround(s->value())) * kScaleStep;
    DisplayOptions::Of(*scene()).Set(v);
}

} // namespace Verdane
