// A list of handlers invoked in the order they were added; what buttons, toggles, sliders and
// input fields notify through. Handlers added while it is being invoked hear the next call.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        std::vector<Handler> copy = handlers_;
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace engine
