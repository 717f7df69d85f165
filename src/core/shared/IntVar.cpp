#include "core/shared/IntVar.h"

#include "core/shared/IntEventListener.h"

namespace TarnwickCore {

void IntVar::SetValue(int a_newValue) {
    _value = useRange ? range.Clamp(a_newValue) : a_newValue;
    // Each step reads the stored value afresh: a handler that set the variable in a nested pass has
    // made that the value the rest of this pass reports.
    eventListeners.ForEach([this](IntEventListener& listener) {
        listener.ValueChanged(_value);
        if (useRange) listener.ValueChanged01(range.InverseLerp(static_cast<float>(_value)));
    });
}

void IntVar::Lerp(float a_value) {
    if (!useRange) return;
    SetValue(range.Lerp(float01(a_value)));
}

float01 IntVar::Value01() const { return useRange ? range.InverseLerp(static_cast<float>(_value)) : float01(0.0f); }

void IntVar::Subscribe(IntEventListener* a_listener) { eventListeners.Add(a_listener); }

void IntVar::Unsubcribe(IntEventListener* a_listener) { eventListeners.Remove(a_listener); }

} // namespace TarnwickCore
