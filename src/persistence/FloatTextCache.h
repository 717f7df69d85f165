// Remembers the text forms of recently written numbers. A tree changes little between two saves, so
// nearly every coordinate of the next save was formatted by the last one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/serial/NetNumberFormat.h"

namespace Verdane {

class FloatTextCache {
public:
    /// The general form of the value, exactly as engine::FormatFloat writes it.
    const std::string& Text(float a_fValue) {
        uint32_t bits;
        std::memcpy(&bits, &a_fValue, sizeof bits);
        // Fibonacci hashing spreads neighbouring bit patterns over the whole table.
        Entry& entry = entries_[(bits * 2654435761u) >> (32 - kSlotBits)];
        if (!entry.filled || entry.bits != bits) {
            entry.bits = bits;
            entry.filled = true;
            entry.text = engine::FormatFloat(a_fValue);
        }
        return entry.text;
    }

private:
    static constexpr int kSlotBits = 15;
    struct Entry {
        uint32_t bits = 0;
        bool filled = false;
        std::string text;
    };
    std::vector<Entry> entries_ = std::vector<Entry>(size_t{1} << kSlotBits);
};

} // namespace Verdane
