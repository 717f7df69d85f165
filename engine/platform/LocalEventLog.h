// Usage events kept on the machine: one JSON line per event in "events.jsonl" of the data folder.
// At the size limit the file becomes "events.1.jsonl" (replacing the older one) and a new file
// starts. With an upload address, a finished file is posted there and deleted once accepted; the
// address is empty by default, so nothing leaves the machine. A line holds the event, its
// parameters and position, the time, the game's version and the platform's name: nothing that
// tells who plays.
//
// Writing and uploading run on a worker thread; CustomEvent only queues.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Analytics.h"

namespace engine {

struct EventLogConfig {
    std::string folder;             // full path of the data folder
    std::string fileName = "events.jsonl";
    std::string rotatedName = "events.1.jsonl";
    size_t maxBytes = 256 * 1024;
    std::string uploadUrl;          // empty: off
    std::string version;
    std::string platform;
};

class LocalEventLog final : public IAnalytics {
  public:
    explicit LocalEventLog(EventLogConfig config);
    ~LocalEventLog() override;

    void CustomEvent(const AnalyticsEvent& event) override;
    /// Waits until every queued event is written (and any upload done).
    void Flush();

    /// The line written for an event at a time ("2026-11-01T09:30:00Z").
    std::string Line(const AnalyticsEvent& event, const std::string& utcTime) const;

  private:
    void WorkerLoop();
    void Append(const std::string& line);
    void Rotate();
    void Upload();
    std::string PathOf(const std::string& name) const { return config_.folder + "/" + name; }

    EventLogConfig config_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> lines_;
    bool uploadPending_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
