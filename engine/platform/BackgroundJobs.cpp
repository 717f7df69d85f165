/*
 * Hands slow work to one worker thread and brings the results back. Post queues a job, Run
 * executes jobs one at a time outside the lock and stores their continuations, and Poll calls
 * those on the thread that polls. One mutex guards both queues, the running count and the stop
 * flag.
 */
#include "engine/platform/BackgroundJobs.h"

namespace engine {

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundJobs::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started on first use: scenes that never post pay for no thread.
        if (!thread_.joinable()) thread_ = std::thread(&BackgroundJobs::Run, this);
    }
    wake_.notify_one();
}

void BackgroundJobs::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            if (jobs_.empty()) return; // stopping, and everything queued has run
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        Continuation then = job ? job() : Continuation{};
        {
            std::lock_guard lock(mutex_);
            // Stored under the same lock that lowers running_, so Drain, once its wait ends, finds
            // this continuation in done_.
            if (then) done_.push_back(std::move(then));
            --running_;
        }
        idle_.notify_all();
    }
}

void BackgroundJobs::Poll() {
    std::vector<Continuation> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(done_);
    }
    // The lock is released by now, so a continuation may itself call Post.
    for (Continuation& c : ready) c();
}

void BackgroundJobs::Drain() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
    }
    Poll();
}

size_t BackgroundJobs::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + static_cast<size_t>(running_);
}

} // namespace engine
