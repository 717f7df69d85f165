// Seam: the analytics module's usage events (CustomAnalytics.SendEvent) until it lands. A per-scene
// service that sends nothing unless something is bound to it; the garden's input and decoration
// code send their events through it, so the analytics module finds every call site here.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace Verdane::Seams {

class UsageEvents {
public:
    using Keys = std::vector<std::pair<std::string, std::string>>;

    explicit UsageEvents(engine::Scene&) {}

    void SendEvent(const std::string& a_sName, const Keys& a_keys = {}) const {
        if (send) send(a_sName, a_keys);
    }

    std::function<void(const std::string&, const Keys&)> send;
};

} // namespace Verdane::Seams
