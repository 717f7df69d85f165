// Data folder resolution after the XDG base-directory rules (a relative XDG_DATA_HOME is ignored).
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kAppFolder = "verdane";

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::optional<std::string> HomeFromPasswordDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/')
        return std::nullopt;
    return std::string(entry->pw_dir);
}

} // namespace

std::string DataFolder::Resolve(const std::optional<std::string>& overridePath) {
    return Resolve(overridePath, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
}

std::string DataFolder::Resolve(const std::optional<std::string>& overridePath,
                                const EnvironmentLookup& environment) {
    if (overridePath && !overridePath->empty())
        return WithoutTrailingSlash(*overridePath);
    const std::optional<std::string> xdg = environment("XDG_DATA_HOME");
    if (xdg && !xdg->empty() && xdg->front() == '/')
        return WithoutTrailingSlash(*xdg) + "/" + kAppFolder;
    std::optional<std::string> home = environment("HOME");
    if (!home || home->empty() || home->front() != '/')
        home = HomeFromPasswordDatabase();
    if (home)
        return WithoutTrailingSlash(*home) + "/.local/share/" + kAppFolder;
    return std::string(kAppFolder) + "-data";
}

} // namespace engine
