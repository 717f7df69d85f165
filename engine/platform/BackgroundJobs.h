// One worker thread per scene for slow work the frame must not wait for (encoding and writing
// pictures, compressing snapshots). A job runs on the worker and may return a continuation, which
// runs back on the frame's thread at the next Poll. Reached with scene.Service<BackgroundJobs>();
// the components that post jobs poll it in their per-frame step. Jobs still queued when the scene goes are finished first, their
// continuations dropped, so a capture taken just before quitting is still written.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Scene;

class BackgroundJobs {
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    explicit BackgroundJobs(Scene&) {}
    BackgroundJobs() = default;
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Post(Job job);
    /// Runs the continuations of finished jobs, in the order the jobs were posted.
    void Poll();
    /// Blocks until every posted job has run, then polls (tests, shutdown paths).
    void Drain();
    /// Jobs posted and not yet run on the worker.
    size_t pending() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Continuation> done_;
    std::thread thread_;
    int running_ = 0; // jobs taken by the worker and not finished
    bool stopping_ = false;
};

} // namespace engine
