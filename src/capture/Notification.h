// One reminder the game schedules at every start: its title and how many hours later it shows.
#pragma once

#include <string>

namespace Verdane {

struct Notification {
    std::string NotificationText;
    float TimeInHoursFromClose = 0.0f;
};

} // namespace Verdane
