// Forwards every change of an IntVar to the handlers bound to it, while enabled.
#pragma once

#include <memory>

#include "core/shared/IntVar.h"
#include "core/shared/HandlerList.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class IntEventListener : public engine::Component {
public:
    IntEventListener() = default;
    explicit IntEventListener(std::shared_ptr<IntVar> a_value) : subscribedValue(std::move(a_value)) {}

    void ValueChanged(int a_value) { onValueChanged.Invoke(a_value); }
    void ValueChanged01(float01 a_value) { onValueChanged01.Invoke(a_value); }

    std::shared_ptr<IntVar> subscribedValue;
    IntEvent onValueChanged;
    Float01Event onValueChanged01;

protected:
    /// Subscribes and at once reports the current value, and its 0..1 reading (0 without a range).
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TarnwickCore
