// Forwards every change of a FloatVar to the handlers bound to it, while enabled.
#pragma once

#include <memory>

#include "core/shared/FloatVar.h"
#include "core/shared/HandlerList.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class FloatEventListener : public engine::Component {
public:
    FloatEventListener() = default;
    explicit FloatEventListener(std::shared_ptr<FloatVar> a_value) : subscribedValue(std::move(a_value)) {}

    void ValueChanged(float a_value) { onValueChanged.Invoke(a_value); }
    void ValueChanged01(float01 a_value) { onValueChanged01.Invoke(a_value); }

    std::shared_ptr<FloatVar> subscribedValue;
    FloatEvent onValueChanged;
    Float01Event onValueChanged01;

protected:
    /// Subscribes and at once reports the current value, and its 0..1 reading (0 without a range).
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TarnwickCore
