#include "core/shared/StringVar.h"

#include "core/shared/StringEventListener.h"

namespace TarnwickCore {
namespace {
// Byte length of the first `count` code points of UTF-8 text (the whole text when it has fewer).
size_t Utf8Prefix(const std::string& a_text, size_t a_count) {
    size_t i = 0;
    for (size_t seen = 0; i < a_text.size() && seen < a_count; ++seen) {
        ++i;
        while (i < a_text.size() && (static_cast<unsigned char>(a_text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
} // namespace

std::string StringVar::Limited(const std::string& a_value) const {
    if (!useCharLimit) return a_value;
    const int limit = charLimit.Value();
    if (limit < 1) return a_value;
    return a_value.substr(0, Utf8Prefix(a_value, static_cast<size_t>(limit)));
}

void StringVar::SetValue(const std::string& a_newValue) {
    _value = Limited(a_newValue);
    // The handler gets a copy: one that sets the variable again must not see its argument change.
    eventListeners.ForEach([this](StringEventListener& listener) { listener.ValueChanged(std::string(_value)); });
}

void StringVar::Subscribe(StringEventListener* a_listener) { eventListeners.Add(a_listener); }

void StringVar::Unsubcribe(StringEventListener* a_listener) { eventListeners.Remove(a_listener); }

} // namespace TarnwickCore
