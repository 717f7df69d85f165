#include "core/shared/FloatVar.h"

#include "core/shared/FloatEventListener.h"

namespace TarnwickCore {

void FloatVar::SetValue(float a_newValue) {
    _value = useRange ? range.Clamp(a_newValue) : a_newValue;
    // Each step reads the stored value afresh: a handler that set the variable in a nested pass has
    // made that the value the rest of this pass reports.
    eventListeners.ForEach([this](FloatEventListener& listener) {
        listener.ValueChanged(_value);
        if (useRange) listener.ValueChanged01(range.InverseLerp(_value));
    });
}

void FloatVar::Lerp(float a_value) {
    if (!useRange) return;
    SetValue(range.Lerp(float01(a_value)));
}

float01 FloatVar::Value01() const { return useRange ? range.InverseLerp(_value) : float01(0.0f); }

void FloatVar::Subscribe(FloatEventListener* a_listener) { eventListeners.Add(a_listener); }

void FloatVar::Unsubcribe(FloatEventListener* a_listener) { eventListeners.Remove(a_listener); }

} // namespace TarnwickCore
