// Remote settings over HTTP against a real server on this machine: a document fetched on a thread
// of its own, delivered at the next poll and cached for an offline start; malformed, oversized,
// silent and refused addresses keep the last values with a log line.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/platform/HttpRemoteSettings.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"

using http_test::LocalHttpServer;
using http_test::Response;

namespace {

// Collects the log's text for as long as it lives. The subscription holds this object's address,
// so it must not be copied or moved.
struct Heard {
    Heard() {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        id = engine::PlatformLog::Get().Subscribe([this](const engine::LogMessage& m) {
            // A fetch runs on its own thread and may log while the test is reading, so both sides
            // take the lock.
            std::lock_guard lock(mutex);
            lines.push_back(m.text);
        });
    }
    ~Heard() {
        // Comes before the members are destroyed, so no later message can reach a dead mutex or
        // list.
        engine::PlatformLog::Get().Unsubscribe(id);
        engine::PlatformLog::Get().SetStderrEnabled(true);
    }
    bool Contains(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    engine::PlatformLog::SubscriptionId id;
};

// Polls once the fetch has finished (a thread, not game time, is waited for, at most ten seconds).
void PollUntilDone(engine::HttpRemoteSettings& remote) {
    // A steady clock, so a change of the system time cannot stretch or cut the wait. Past the
    // deadline the poll still happens, and the test fails on its own checks instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (remote.Fetching() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    remote.Poll();
}

struct Remote {
    Remote(engine::MemoryFileSystem& files, std::string url, int timeoutMs = 3000) : remote(files, Config(url, timeoutMs)) {
        // Counts announcements. The callback holds this object's address, so a Remote has to stay
        // where it was built.
        remote.Subscribe([this] { ++updates; });
    }
    // Static because the constructor calls it to build remote, before any member exists.
    static engine::RemoteSettingsConfig Config(std::string url, int timeoutMs) {
        engine::RemoteSettingsConfig c;
        c.url = std::move(url);
        c.timeoutMs = timeoutMs;
        c.connectTimeoutMs = timeoutMs;
        // The "too large" case below depends on this limit, both for its 2000-character value and
        // for the text it expects in the log.
        c.maxBytes = 1024;
        return c;
    }
    engine::HttpRemoteSettings remote;
    int updates = 0;
};

} // namespace

TEST(HttpRemoteSettings, FetchesInTheBackgroundAndAnOfflineStartUsesTheCache) {
    // Declared first and so destroyed last, after the settings object whose fetch may still log.
    Heard log;
    engine::MemoryFileSystem files;
    std::string address;
    {
        LocalHttpServer server([](const http_test::Request&) {
            return Response{200, R"({"MessageID": "Spring", "TitleText": "Hello", "Count": 3})"};
        });
        // Kept outside the block, so the second start asks the same address after the server has
        // gone.
        address = server.Url("/remote.json");
        Remote r(files, address);
        r.remote.Poll();
        EXPECT_EQ(r.updates, 0) << "no cache on a first start";
        r.remote.Fetch();
        PollUntilDone(r.remote);
        EXPECT_EQ(r.updates, 1);
        EXPECT_EQ(r.remote.GetString("MessageID"), "Spring");
        // Count is the number 3 in the document, so the caller's default comes back.
        EXPECT_EQ(r.remote.GetString("Count", "none"), "none") << "only string values are taken";
        EXPECT_EQ(server.Requests().at(0).path, "/remote.json");
        EXPECT_TRUE(files.Exists("remote_settings.json"));
    }
    // The server is gone: the next start knows the values from the cache, announced at its first poll.
    Remote offline(files, address, 500);
    // The fetch starts before the first poll, yet that poll must announce the cached values once.
    // The failed fetch then adds no second announcement.
    offline.remote.Fetch();
    offline.remote.Poll();
    EXPECT_EQ(offline.updates, 1);
    EXPECT_EQ(offline.remote.GetString("TitleText"), "Hello");
    PollUntilDone(offline.remote);
    EXPECT_EQ(offline.updates, 1);
    EXPECT_TRUE(log.Contains("Remote settings: fetch failed"));
}

TEST(HttpRemoteSettings, ASlowServerNeverHoldsUpAPoll) {
    engine::MemoryFileSystem files;
    // The last argument holds the answer back until Release is called, so the fetch is sure to be
    // under way during the polls.
    LocalHttpServer server([](const http_test::Request&) { return Response{200, R"({"MessageID": "Late"})", "application/json", true}; });
    Remote r(files, server.Url("/"));
    r.remote.Fetch();
    // Were a poll to wait for the answer, this loop would never end: the server answers only after it.
    for (int frame = 0; frame < 100; ++frame) r.remote.Poll();
    EXPECT_EQ(r.updates, 0);
    EXPECT_TRUE(r.remote.Fetching());
    server.Release();
    PollUntilDone(r.remote);
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(r.remote.GetString("MessageID"), "Late");
}

TEST(HttpRemoteSettings, BadAnswersAndAddressesKeepTheLastValues) {
    struct Case {
        const char* name;
        Response answer;
        const char* logged;
    };
    const std::string big = "{\"MessageID\": \"" + std::string(2000, 'x') + "\"}";
    // Every row is a different bad answer to the same start from a filled cache. The silent one
    // ends through the short timeout of 300 ms given below.
    for (const Case& c : {Case{"malformed", {200, "{\"MessageID\": "}, "not a JSON object"},
                          Case{"not an object", {200, "[\"MessageID\"]"}, "not a JSON object"},
                          Case{"error status", {500, "{}"}, "status 500"},
                          Case{"too large", {200, big}, "larger than 1024 bytes"},
                          Case{"silent", {200, "{}", "application/json", false, true}, "fetch failed"}}) {
        Heard log;
        engine::MemoryFileSystem files;
        files.WriteAllText("remote_settings.json", R"({"MessageID": "Old"})");
        // The handler refers to the loop's case, which outlives the server made within the same
        // round.
        LocalHttpServer server([&c](const http_test::Request&) { return c.answer; });
        Remote r(files, server.Url("/"), 300);
        r.remote.Poll(); // the cached values
        r.remote.Fetch();
        PollUntilDone(r.remote);
        EXPECT_EQ(r.updates, 1) << c.name << ": only the cache was announced";
        EXPECT_EQ(r.remote.GetString("MessageID"), "Old") << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // A bad answer must not reach the cache file either, or the next offline start would lose
        // the old values.
        EXPECT_EQ(files.ReadAllText("remote_settings.json"), R"({"MessageID": "Old"})") << c.name;
    }
}

TEST(HttpRemoteSettings, NoAddressOrOneThatIsNotHttpFetchesNothing) {
    // No address, two schemes other than HTTP, and an HTTP address with a space in its host.
    for (const char* url : {"", "file:///etc/passwd", "ftp://verdane.example/x", "http://a b/"}) {
        Heard log;
        engine::MemoryFileSystem files;
        Remote r(files, url);
        r.remote.Fetch();
        // Asked right after Fetch with no wait, so the address has to be refused within that call.
        EXPECT_FALSE(r.remote.Fetching()) << url;
        EXPECT_TRUE(log.Contains("nothing is fetched")) << url;
    }
}
