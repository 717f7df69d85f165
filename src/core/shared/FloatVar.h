// A shared float that components read, write and listen to; an optional range clamps it and gives a
// 0..1 reading.
#pragma once

#include "core/shared/ListenerList.h"
#include "core/shared/MinMaxFloat.h"
#include "core/shared/QuillScriptable.h"

namespace TarnwickCore {

class FloatEventListener;

class FloatVar : public QuillScriptable {
public:
    FloatVar() = default;
    explicit FloatVar(float a_value) : _value(a_value) {}
    FloatVar(float a_value, MinMaxFloat a_range) : useRange(true), range(std::move(a_range)), _value(a_value) {}

    float Value() const { return _value; }
    /// Clamps when useRange is set, stores, and notifies every listener even when the value is unchanged.
    void SetValue(float a_newValue);
    void AdjustValue(float a_amount) { SetValue(_value + a_amount); }
    /// Only with a range: moves to that point of the range. Without one nothing happens.
    void Lerp(float a_value);
    /// With a range, where the value lies in it; otherwise 0.
    float01 Value01() const;

    void Subscribe(FloatEventListener* a_listener);
    void Unsubcribe(FloatEventListener* a_listener);
    size_t ListenerCount() const { return eventListeners.Count(); }

    /// Edits in the authoring tool go through the setter, so clamping and notification happen at once.
    void OnValidate() override { SetValue(_value); }

    bool useRange = false;
    MinMaxFloat range;

private:
    ListenerList<FloatEventListener> eventListeners;
    float _value = 0.0f;
};

} // namespace TarnwickCore
