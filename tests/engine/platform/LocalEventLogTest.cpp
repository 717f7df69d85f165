// Usage events kept in a local file: one JSON line each with nothing that tells who plays, the
// file rotated at its size limit, and the finished file posted to an upload address only when one
// is set (kept for the next try when the upload fails).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LocalHttpServer.h"
#include "engine/platform/LocalEventLog.h"
#include "engine/platform/PlatformLog.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        // A folder of its own per run, so suites running side by side never share one.
        std::string name = (fs::temp_directory_path() / "verdane-events-XXXXXX").string();
        path = ::mkdtemp(name.data()) ? fs::path(name) : fs::path();
        EXPECT_FALSE(path.empty()) << "no temporary folder";
    }
    ~Folder() { fs::remove_all(path); }
    std::vector<std::string> Lines(const char* name) const {
        std::ifstream in(path / name);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    engine::EventLogConfig Config() const {
        engine::EventLogConfig c;
        c.folder = path.string();
        c.version = "1.4";
        c.platform = "Linux";
        return c;
    }
    fs::path path;
};

} // namespace

TEST(LocalEventLog, OneLineAnEventWithNothingThatTellsWhoPlays) {
    Folder folder;
    engine::LocalEventLog log(folder.Config());
    log.CustomEvent({"AddedDecoration", {{"decoration", "Lantern"}, {"currentDecoCount", "3"}}, std::nullopt});
    log.CustomEvent({"Tapped", {}, engine::Vector3{1.5f, 0, -2}});
    log.Flush();
    const std::vector<std::string> lines = folder.Lines("events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "parameters", "platform", "time", "version"}));
    EXPECT_EQ(first["parameters"]["currentDecoCount"], "3");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["position"], (nlohmann::json{1.5, 0.0, -2.0}));
    EXPECT_EQ(log.Line({"MenuOpened", {}, std::nullopt}, "2026-03-31T10:00:00Z"),
              R"({"time":"2026-03-31T10:00:00Z","event":"MenuOpened","version":"1.4","platform":"Linux"})");
}

TEST(LocalEventLog, RotatesAtItsSizeAndUploadsOnlyToAnAddressThatIsSet) {
    for (int status : {0, 200, 500}) { // 0: no upload address
        Folder folder;
        http_test::LocalHttpServer server([status](const http_test::Request&) { return http_test::Response{status, "{}"}; });
        engine::EventLogConfig config = folder.Config();
        config.maxBytes = 400;
        if (status) config.uploadUrl = server.Url("/events");
        {
            engine::LocalEventLog log(config);
            for (int i = 0; i < 8; ++i) log.CustomEvent({"Growth Toggle Clicked", {}, std::nullopt});
            log.Flush();
        }
        EXPECT_LE(fs::file_size(folder.path / "events.jsonl"), 400u) << status;
        const std::vector<http_test::Request> posted = server.Requests();
        EXPECT_EQ(posted.empty(), status == 0) << status;
        if (!posted.empty()) {
            EXPECT_EQ(posted[0].method, "POST");
            EXPECT_NE(posted[0].body.find("Growth Toggle Clicked"), std::string::npos);
        }
        EXPECT_EQ(fs::exists(folder.path / "events.1.jsonl"), status != 200) << status << ": deleted once accepted";
    }
}
