/*
 * Keeps a map of string settings that is filled from a cache file and from a document fetched in
 * the background. Fetch starts a thread whose Run checks the answer and leaves its text in
 * arrived_; Poll later takes that text, replaces the map, writes the cache and notifies. The mutex
 * guards only arrived_, so Poll and GetString must be called on the same thread. Nothing new
 * becomes visible until Poll runs.
 */
#include "engine/platform/HttpRemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

HttpRemoteSettings::HttpRemoteSettings(IFileSystem& files, RemoteSettingsConfig config)
    : files_(files), config_(std::move(config)) {}

HttpRemoteSettings::~HttpRemoteSettings() {
    cancel_ = true; // the transfer stops at its next progress call instead of running out its time
    // Run uses members of this object, so the thread must end before they are destroyed.
    if (thread_.joinable()) thread_.join();
}

std::optional<std::map<std::string, std::string>> HttpRemoteSettings::ParseDocument(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

void HttpRemoteSettings::Fetch() {
    if (config_.url.empty()) {
        PlatformLog::Get().Info("Remote settings: no address configured; nothing is fetched");
        return;
    }
    if (!IsHttpAddress(config_.url)) {
        PlatformLog::Get().Warning("Remote settings: the address is not http(s); nothing is fetched");
        return;
    }
    if (running_) return;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    if (thread_.joinable()) thread_.join();
    // Set before the thread starts, so a second Fetch right after this one returns early.
    running_ = true;
    thread_ = std::thread([this, url = config_.url] { Run(url); });
}

void HttpRemoteSettings::Run(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutMs = config_.connectTimeoutMs;
    request.timeoutMs = config_.timeoutMs;
    request.maxResponseBytes = config_.maxBytes;
    request.cancel = &cancel_;
    const HttpResponse response = HttpFetch(request);
    if (!response.ok) {
        PlatformLog::Get().Info("Remote settings: fetch failed (" + response.error + "); the last values stay");
    } else if (!ParseDocument(response.body)) {
        PlatformLog::Get().Warning("Remote settings: the document is not a JSON object; the last values stay");
    } else {
        std::lock_guard lock(mutex_);
        arrived_ = response.body;
    }
    // Cleared last, after the document is stored, so once Fetching turns false a good document is
    // already waiting for Poll.
    running_ = false;
}

bool HttpRemoteSettings::LoadCache() {
    if (!files_.Exists(config_.cachePath)) return false;
    const std::optional<std::string> text = files_.ReadAllText(config_.cachePath);
    std::optional<std::map<std::string, std::string>> values = text ? ParseDocument(*text) : std::nullopt;
    if (!values) {
        PlatformLog::Get().Warning("Remote settings: the cache " + config_.cachePath + " is unreadable; ignored");
        return false;
    }
    values_ = std::move(*values);
    return true;
}

void HttpRemoteSettings::Poll() {
    if (!cacheChecked_) {
        cacheChecked_ = true;
        // The cache is taken before any fetched document, so a newer document that has already
        // arrived replaces it within the same call.
        if (LoadCache()) NotifyUpdated();
    }
    std::optional<std::string> text;
    {
        // Only the swap happens under the lock; parsing and file writing do not hold up the fetch
        // thread.
        std::lock_guard lock(mutex_);
        text.swap(arrived_);
    }
    if (!text) return;
    // Run stores only text that ParseDocument accepted, so the result is used without a check. The
    // whole map is replaced, and keys absent from the new document fall back again.
    values_ = *ParseDocument(*text);
    if (!files_.WriteAllText(config_.cachePath, *text))
        PlatformLog::Get().Warning("Remote settings: could not write the cache " + config_.cachePath);
    NotifyUpdated();
}

std::string HttpRemoteSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

} // namespace engine
