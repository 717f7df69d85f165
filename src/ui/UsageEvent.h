// Usage events of the screens, in one place: the analytics module receives them through the UI
// state machine's event link until it lands.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace Verdane {

using UsageKeys = std::vector<std::pair<std::string, std::string>>;

void SendUsageEvent(engine::Scene& a_scene, const std::string& a_sName, const UsageKeys& a_keys = {});

} // namespace Verdane
