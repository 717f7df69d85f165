// Remote settings from a JSON document at an HTTPS address: one object of string values
// ({"MessageID": "...", ...}). The fetch runs on a thread of its own with short time limits; the
// last good document is kept in a cache file of the data folder and offered at start, so an
// offline start still knows the values. No address: nothing is fetched.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "engine/platform/RemoteSettings.h"

namespace engine {

struct RemoteSettingsConfig {
    std::string url; // empty: off
    std::string cachePath = "remote_settings.json";
    int connectTimeoutMs = 3000;
    int timeoutMs = 5000;
    size_t maxBytes = 64 * 1024;
};

class HttpRemoteSettings final : public IRemoteSettings {
  public:
    HttpRemoteSettings(IFileSystem& files, RemoteSettingsConfig config);
    ~HttpRemoteSettings() override;

    void Fetch() override;
    void Poll() override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override;

    /// The string values of a document; none when it is not one JSON object. Other kinds of value
    /// are left out.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text);
    /// True while a fetch runs.
    bool Fetching() const { return running_.load(); }

  private:
    void Run(std::string url);
    /// Takes the cached document's values; false when there is none to take.
    bool LoadCache();

    IFileSystem& files_;
    RemoteSettingsConfig config_;
    std::map<std::string, std::string> values_;
    bool cacheChecked_ = false;

    std::mutex mutex_;
    std::optional<std::string> arrived_; // a good document waiting for Poll
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
};

} // namespace engine
