// The listener list of a shared value or event asset: unique entries in subscription order, walked by
// index so that entries removed or added by a listener during a pass shift what the pass sees next.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"

namespace TarnwickCore {

template <class TListener>
class ListenerList {
public:
    /// Appends unless already present.
    void Add(TListener* a_listener) {
        if (!a_listener || Contains(a_listener)) return;
        entries_.push_back(engine::Weak<TListener>(a_listener));
    }
    /// Removes if present; later entries move down one place.
    void Remove(TListener* a_listener) {
        if (!a_listener) return;
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& w) { return w.Get() == a_listener; });
        if (it != entries_.end()) entries_.erase(it);
    }
    bool Contains(const TListener* a_listener) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const auto& w) { return w.Get() == a_listener; });
    }
    size_t Count() const { return entries_.size(); }

    /// The length is read again before each step, so the walk is re-entrant. Entries whose listener
    /// was freed without unsubscribing are skipped rather than called.
    template <class Fn>
    void ForEach(Fn&& a_fn) const {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (TListener* listener = entries_[i].Get()) a_fn(*listener);
        }
    }

private:
    std::vector<engine::Weak<TListener>> entries_;
};

} // namespace TarnwickCore
