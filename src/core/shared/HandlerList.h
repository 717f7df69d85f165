// Handler lists bound in the authoring tool (or by the scene assembly): invoking calls every handler in
// the order of binding with the argument.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/shared/float01.h"

namespace TarnwickCore {

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler a_handler) { handlers_.push_back(std::move(a_handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t GetListenerCount() const { return handlers_.size(); }

    void Invoke(Args... a_args) const {
        // A handler may bind or clear handlers of this list; the pass runs over the list as it was.
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot)
            if (h) h(a_args...);
    }

private:
    std::vector<Handler> handlers_;
};

using VoidEvent = HandlerList<>;
using FloatEvent = HandlerList<float>;
using IntEvent = HandlerList<int>;
using StringEvent = HandlerList<const std::string&>;
using Float01Event = HandlerList<float01>;

} // namespace TarnwickCore
