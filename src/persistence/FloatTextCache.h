// Remembers the text forms of recently written numbers. A tree changes little between two saves, so
// nearly every coordinate of the next save was formatted by the last one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/NetNumberFormat.h"

namespace Verdane {

class FloatTextCache {
public:
    /// The general form of the value, exactly as engine::FormatFloat writes it. The view lasts until
    /// the next call.
    std::string_view Text(float a_fValue) {
        uint32_t bits;
        std::memcpy(&bits, &a_fValue, sizeof bits);
        // Fibonacci hashing spreads neighbouring bit patterns over the whole table.
        Entry& entry = entries_[(bits * 2654435761u) >> (32 - kSlotBits)];
        if (entry.length == 0 || entry.bits != bits) {
            const std::string text = engine::FormatFloat(a_fValue);
            // Seven significant digits with sign, point and exponent always fit; anything longer
            // would be a change of format, and is simply not remembered.
            if (text.size() > sizeof entry.text) {
                entry.length = 0;
                spill_ = text;
                return spill_;
            }
            entry.bits = bits;
            entry.length = static_cast<uint8_t>(text.size());
            std::memcpy(entry.text, text.data(), text.size());
        }
        return {entry.text, entry.length};
    }

private:
    static constexpr int kSlotBits = 15;
    // Twenty bytes a slot keep the table at 640 KB, half of what a string a slot took: a save
    // touches most of it, so its size is what its cache misses cost.
    struct Entry {
        uint32_t bits = 0;
        uint8_t length = 0;
        char text[15] = {};
    };
    std::vector<Entry> entries_ = std::vector<Entry>(size_t{1} << kSlotBits);
    std::string spill_;
};

} // namespace Verdane
