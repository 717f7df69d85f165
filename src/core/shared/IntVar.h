// A shared integer that components read, write and listen to; an optional range clamps it and gives a
// 0..1 reading.
#pragma once

#include "core/shared/ListenerList.h"
#include "core/shared/MinMaxInt.h"
#include "core/shared/QuillScriptable.h"

namespace TarnwickCore {

class IntEventListener;

class IntVar : public QuillScriptable {
public:
    IntVar() = default;
    explicit IntVar(int a_value) : _value(a_value) {}
    IntVar(int a_value, MinMaxInt a_range) : useRange(true), range(std::move(a_range)), _value(a_value) {}

    int Value() const { return _value; }
    /// Clamps when useRange is set, stores, and notifies every listener even when the value is unchanged.
    void SetValue(int a_newValue);
    void AdjustValue(int a_amount) { SetValue(_value + a_amount); }
    /// Only with a range: moves to that point of the range. Without one nothing happens.
    void Lerp(float a_value);
    /// With a range, where the value lies in it; otherwise 0.
    float01 Value01() const;

    void Subscribe(IntEventListener* a_listener);
    void Unsubcribe(IntEventListener* a_listener);
    size_t ListenerCount() const { return eventListeners.Count(); }

    /// Edits in the authoring tool go through the setter, so clamping and notification happen at once.
    void OnValidate() override { SetValue(_value); }

    bool useRange = false;
    MinMaxInt range;

private:
    ListenerList<IntEventListener> eventListeners;
    int _value = 0;
};

} // namespace TarnwickCore
