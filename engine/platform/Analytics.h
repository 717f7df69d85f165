// An analytics service that takes custom usage events, fire and forget.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters; // in the order given
    std::optional<Vector3> position;
};

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const AnalyticsEvent& event) = 0;
};

/// Test double: keeps every event.
class RecordingAnalytics final : public IAnalytics {
  public:
    void CustomEvent(const AnalyticsEvent& e) override { events.push_back(e); }
    std::vector<AnalyticsEvent> events;
};

} // namespace engine
