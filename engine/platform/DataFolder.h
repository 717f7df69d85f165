// Where the persistent data folder is on this machine.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
  public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    /// The override when given (the --data-dir flag), else $XDG_DATA_HOME/verdane when that is an
    /// absolute path, else ~/.local/share/verdane, else "verdane-data" in the current folder.
    static std::string Resolve(const std::optional<std::string>& overridePath = std::nullopt);

    /// The same with an explicit environment, for tests.
    static std::string Resolve(const std::optional<std::string>& overridePath,
                               const EnvironmentLookup& environment);

    /// Where the game keeps what it can make again (rendered music): "cache" inside the data
    /// folder given by --data-dir (so such runs leave the user's folders alone), else
    /// $XDG_CACHE_HOME/verdane when absolute, else ~/.cache/verdane, else "verdane-cache".
    static std::string Cache(const std::optional<std::string>& overridePath,
                             const EnvironmentLookup& environment);
    static std::string Cache(const std::optional<std::string>& overridePath = std::nullopt);
};

} // namespace engine
