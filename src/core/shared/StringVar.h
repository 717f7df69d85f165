// A shared string that components read, write and listen to, optionally cut to a character limit.
#pragma once

#include <string>

#include "core/shared/IntRef.h"
#include "core/shared/ListenerList.h"
#include "core/shared/QuillScriptable.h"

namespace TarnwickCore {

class StringEventListener;

class StringVar : public QuillScriptable {
public:
    StringVar() = default;
    explicit StringVar(std::string a_value) : _value(std::move(a_value)) {}

    const std::string& Value() const { return _value; }
    /// Cuts to the limit when useCharLimit is set and the limit is 1 or more, stores, and notifies.
    void SetValue(const std::string& a_newValue);

    void Subscribe(StringEventListener* a_listener);
    void Unsubcribe(StringEventListener* a_listener);
    size_t ListenerCount() const { return eventListeners.Count(); }

    void OnValidate() override { SetValue(std::string(_value)); }

    bool useCharLimit = false;
    /// Counted in characters (code points), so a cut never splits a UTF-8 sequence.
    IntRef charLimit;

private:
    std::string Limited(const std::string& a_value) const;

    ListenerList<StringEventListener> eventListeners;
    std::string _value;
};

} // namespace TarnwickCore
