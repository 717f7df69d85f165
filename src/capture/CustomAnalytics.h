// Usage events: forwarded to the platform's analytics service unless the settings mark this as a
// development device (or there are no settings to ask).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace Verdane {

class CustomAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    CustomAnalytics() = delete;

    static void SendEvent(const std::string& a_sEventName);
    static void SendEvent(const std::string& a_sEventName, engine::Vector3 a_vPosition);
    static void SendEvent(const std::string& a_sEventName, const Parameters& a_oEventData);
};

} // namespace Verdane
