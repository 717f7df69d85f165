// Application and data-folder facts the persistence layer relies on.
#include "engine/platform/AppInfo.h"
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(AppInfo, DesktopVersionIsADecimalNumberAboveZero) {
    const DesktopAppInfo app;
    const std::optional<float> number = app.VersionNumber();
    ASSERT_TRUE(number) << app.Version();
    EXPECT_GT(*number, 0.f) << "0 marks documents from before versions were written";
    EXPECT_FALSE(IsMobile(app.Platform()));
    EXPECT_FALSE(app.Device().operatingSystem.empty());
    FixedAppInfo fixed;
    // Text that does not parse must give no number at all; a 0 here would pass for a document from
    // before versions were written.
    fixed.version = "not a number";
    EXPECT_EQ(fixed.VersionNumber(), std::nullopt);
    fixed.platform = PlatformKind::IOS;
    EXPECT_TRUE(IsMobile(fixed.Platform()));
}

TEST(DataFolder, OverrideThenXdgThenHome) {
    std::map<std::string, std::string> env;
    // Stands in for the process environment, so the result does not depend on the machine. It
    // holds the map by reference and therefore sees each later change.
    auto lookup = [&](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    env["HOME"] = "/home/ann";
    EXPECT_EQ(DataFolder::Resolve(std::nullopt, lookup), "/home/ann/.local/share/verdane");
    // A relative XDG path is passed over, and the folder under home is used as if it were unset.
    env["XDG_DATA_HOME"] = "relative/ignored";
    EXPECT_EQ(DataFolder::Resolve(std::nullopt, lookup), "/home/ann/.local/share/verdane");
    env["XDG_DATA_HOME"] = "/data/";
    EXPECT_EQ(DataFolder::Resolve(std::nullopt, lookup), "/data/verdane");
    // An override is taken whole, with no application folder added and its trailing slash dropped.
    // An empty one counts as none.
    EXPECT_EQ(DataFolder::Resolve(std::string("/tmp/play/"), lookup), "/tmp/play");
    EXPECT_EQ(DataFolder::Resolve(std::string(""), lookup), "/data/verdane");
    // The cache: inside a given data folder, else the XDG cache folder, else under home.
    EXPECT_EQ(DataFolder::Cache(std::string("/tmp/play/"), lookup), "/tmp/play/cache");
    // XDG_DATA_HOME is still set here but has no say in where the cache goes.
    EXPECT_EQ(DataFolder::Cache(std::nullopt, lookup), "/home/ann/.cache/verdane");
    env["XDG_CACHE_HOME"] = "/var/cache";
    EXPECT_EQ(DataFolder::Cache(std::nullopt, lookup), "/var/cache/verdane");
}

} // namespace
} // namespace engine
