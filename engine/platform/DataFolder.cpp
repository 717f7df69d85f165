// Data folder resolution after the XDG base-directory rules (a relative XDG_DATA_HOME is ignored).
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kAppFolder = "verdane";

// A lone "/" is kept, since stripping it would turn the root into an empty path; "/data//" becomes
// "/data".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::optional<std::string> HomeFromPasswordDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/')
        return std::nullopt;
    // Copied out because getpwuid returns storage that a later call may overwrite.
    return std::string(entry->pw_dir);
}

// $HOME when absolute, else the password database's home folder.
std::optional<std::string> Home(const DataFolder::EnvironmentLookup& environment) {
    std::optional<std::string> home = environment("HOME");
    if (!home || home->empty() || home->front() != '/')
        home = HomeFromPasswordDatabase();
    if (home)
        *home = WithoutTrailingSlash(*home);
    return home;
}

// An absolute XDG base folder's app folder, else the one under home, else one here.
std::string XdgFolder(const DataFolder::EnvironmentLookup& environment, const char* variable, const char* underHome,
                      const char* fallback) {
    const std::optional<std::string> xdg = environment(variable);
    if (xdg && !xdg->empty() && xdg->front() == '/')
        return WithoutTrailingSlash(*xdg) + "/" + kAppFolder;
    // The slashes come from underHome, as Home has already cut trailing ones: "/home/user/" with
    // "/.cache/" gives "/home/user/.cache/verdane".
    if (const std::optional<std::string> home = Home(environment))
        return *home + underHome + kAppFolder;
    return std::string(kAppFolder) + fallback;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Null must be caught before a string is built from it. A variable set to nothing comes back
    // as an empty string, which Home and XdgFolder treat like an unset one.
    if (!value)
        return std::nullopt;
    return std::string(value);
}

} // namespace

std::string DataFolder::Resolve(const std::optional<std::string>& overridePath) {
    return Resolve(overridePath, ProcessEnvironment);
}

std::string DataFolder::Cache(const std::optional<std::string>& overridePath) {
    return Cache(overridePath, ProcessEnvironment);
}

std::string DataFolder::Cache(const std::optional<std::string>& overridePath, const EnvironmentLookup& environment) {
    // An override of "/tmp/run/" gives "/tmp/run/cache"; the app folder's name is not added.
    if (overridePath && !overridePath->empty())
        return WithoutTrailingSlash(*overridePath) + "/cache";
    return XdgFolder(environment, "XDG_CACHE_HOME", "/.cache/", "-cache");
}

std::string DataFolder::Resolve(const std::optional<std::string>& overridePath,
                                const EnvironmentLookup& environment) {
    // The override is taken as given, relative or absolute, apart from trailing slashes. An empty
    // one counts as not given and leads on to the environment.
    if (overridePath && !overridePath->empty())
        return WithoutTrailingSlash(*overridePath);
    return XdgFolder(environment, "XDG_DATA_HOME", "/.local/share/", "-data");
}

} // namespace engine
