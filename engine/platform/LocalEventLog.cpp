/*
 * Writes events as JSON lines to a file from a worker thread, so callers do not wait for the disk
 * or network. CustomEvent formats the line and queues it; WorkerLoop takes the whole queue at once
 * and appends line by line. A file that would grow too large is renamed and, if an address is set,
 * uploaded. The mutex guards the queue and the upload, busy and stopping flags, while file work
 * runs outside it.
 */
#include "engine/platform/LocalEventLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form is used because events may be stamped on several threads at once.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

LocalEventLog::LocalEventLog(EventLogConfig config) : config_(std::move(config)) {
    std::error_code ec;
    // A rotated file still present at start was not uploaded by an earlier run, so it is queued
    // for another try. The flag is set before the worker exists and needs no lock here.
    uploadPending_ = !config_.uploadUrl.empty() && std::filesystem::exists(PathOf(config_.rotatedName), ec);
    worker_ = std::thread([this] { WorkerLoop(); });
    if (uploadPending_) wake_.notify_all();
}

LocalEventLog::~LocalEventLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker finishes queued lines and a pending upload first, so this can wait for a whole
    // request.
    worker_.join();
}

std::string LocalEventLog::Line(const AnalyticsEvent& e, const std::string& utcTime) const {
    // The ordered type keeps fields in the order they are added. The compact dump escapes line
    // breaks inside strings, so each event stays on one line.
    nlohmann::ordered_json j;
    j["time"] = utcTime;
    j["event"] = e.name;
    if (!e.parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : e.parameters) params[key] = value;
        j["parameters"] = params;
    }
    if (e.position) j["position"] = {e.position->x, e.position->y, e.position->z};
    j["version"] = config_.version;
    j["platform"] = config_.platform;
    // Replaced rather than thrown on: a parameter with broken UTF-8 must not stop the game.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalEventLog::CustomEvent(const AnalyticsEvent& event) {
    std::string line = Line(event, UtcNow());
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    wake_.notify_all();
}

void LocalEventLog::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the worker may have taken lines it has not written yet, which
    // busy_ shows.
    idle_.wait(lock, [this] { return lines_.empty() && !uploadPending_ && !busy_; });
}

void LocalEventLog::Append(const std::string& line) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(PathOf(config_.fileName), ec);
    // The 1 is the line break. With maxBytes 1000 and a file of 950, a line of 49 bytes still fits
    // and one of 50 rotates first. A missing file sets ec and skips the check.
    if (!ec && size + line.size() + 1 > config_.maxBytes) Rotate();
    std::ofstream out(PathOf(config_.fileName), std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) PlatformLog::Get().Warning("Analytics: could not write " + PathOf(config_.fileName));
}

void LocalEventLog::Rotate() {
    std::error_code ec;
    std::filesystem::rename(PathOf(config_.fileName), PathOf(config_.rotatedName), ec);
    if (ec) PlatformLog::Get().Warning("Analytics: could not rotate the events file: " + ec.message());
    if (!config_.uploadUrl.empty()) Upload();
}

void LocalEventLog::Upload() {
    std::ifstream in(PathOf(config_.rotatedName), std::ios::binary);
    if (!in) return;
    std::stringstream body;
    body << in.rdbuf();
    in.close();
    HttpRequest request;
    request.url = config_.uploadUrl;
    request.method = "POST";
    request.contentType = "application/x-ndjson";
    request.body = body.str();
    const HttpResponse r = HttpFetch(request);
    if (!r.ok) {
        PlatformLog::Get().Info("Analytics: upload failed (" + r.error + "); the file stays for the next try");
        return;
    }
    // Removed only after a successful answer; otherwise the next start finds the file and tries
    // again.
    std::error_code ec;
    std::filesystem::remove(PathOf(config_.rotatedName), ec);
}

void LocalEventLog::WorkerLoop() {
    for (;;) {
        std::deque<std::string> lines;
        bool upload = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !lines_.empty() || uploadPending_; });
            // Stopping alone does not end the loop; it returns only when no work is left.
            if (lines_.empty() && !uploadPending_) return;
            lines.swap(lines_);
            upload = std::exchange(uploadPending_, false);
            // Set under the same lock that empties the queue, so Flush cannot see a moment that
            // looks idle.
            busy_ = true;
        }
        // The older file goes first, because appending may rotate and replace it.
        if (upload) Upload();
        for (const std::string& line : lines) Append(line);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace engine
