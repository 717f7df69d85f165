// Forwards every change of a StringVar to the handlers bound to it, while enabled.
#pragma once

#include <memory>
#include <string>

#include "core/shared/HandlerList.h"
#include "core/shared/StringVar.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class StringEventListener : public engine::Component {
public:
    StringEventListener() = default;
    explicit StringEventListener(std::shared_ptr<StringVar> a_value) : subscribedValue(std::move(a_value)) {}

    void ValueChanged(const std::string& a_value) { onValueChanged.Invoke(a_value); }

    std::shared_ptr<StringVar> subscribedValue;
    StringEvent onValueChanged;

protected:
    /// Subscribes and at once reports the current value.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TarnwickCore
