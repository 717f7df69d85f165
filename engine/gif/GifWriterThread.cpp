/*
 * Passes frames from a producer to a worker thread that has an encoder to itself. Push queues and
 * wakes, Finish marks the end, and Run drains the queue, closes the file and leaves a result for
 * TakeResult. The mutex guards the queue, flags and result, but scaling and encoding run outside
 * it. Join uses the thread object without the lock, so Start, Wait and destruction belong on one
 * controlling thread.
 */
#include "engine/gif/GifWriterThread.h"

#include <algorithm>

namespace engine {

GifWriterThread::~GifWriterThread() {
    // Finish has to come before Join, or the worker would wait for more frames and the join would
    // never return.
    Finish();
    Join();
}

bool GifWriterThread::Start(const std::string& path, const GifWriteSettings& settings) {
    {
        std::lock_guard lock(mutex_);
        if (running_) return false;
    }
    Join(); // the previous worker has ended; collect its thread
    std::lock_guard lock(mutex_);
    settings_ = settings;
    // A limit of 0 would refuse each frame and block a waiting Push for good.
    settings_.maxQueued = std::max<size_t>(1, settings.maxQueued);
    settings_.downsample = std::max(1, settings.downsample);
    jobs_.clear();
    skipped_ = 0;
    result_.reset();
    open_ = running_ = true;
    finishing_ = false;
    thread_ = std::thread(&GifWriterThread::Run, this, path, settings_);
    return true;
}

bool GifWriterThread::Push(GifImage frame, int delayCentiseconds, bool waitForRoom) {
    {
        std::unique_lock lock(mutex_);
        if (!open_) return false;
        if (waitForRoom) room_.wait(lock, [&] { return jobs_.size() < settings_.maxQueued; });
        if (jobs_.size() >= settings_.maxQueued) {
            ++skipped_;
            return false;
        }
        jobs_.push_back({std::move(frame), delayCentiseconds});
    }
    // Signalled after the lock is released, so the woken worker can take it at once.
    wake_.notify_one();
    return true;
}

void GifWriterThread::Finish() {
    {
        std::lock_guard lock(mutex_);
        if (!open_) return;
        open_ = false;
        finishing_ = true;
    }
    wake_.notify_one();
}

bool GifWriterThread::busy() const {
    std::lock_guard lock(mutex_);
    return running_;
}

size_t GifWriterThread::queued() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

std::optional<GifWriteResult> GifWriterThread::TakeResult() {
    std::lock_guard lock(mutex_);
    std::optional<GifWriteResult> r = std::move(result_);
    // A moved-from optional still counts as holding a value, so without the reset the next call
    // would return an empty shell.
    result_.reset();
    return r;
}

void GifWriterThread::Wait() { Join(); }

void GifWriterThread::Join() {
    if (thread_.joinable()) thread_.join();
}

// Pixels that don't fill a whole block are dropped: 101 wide at factor 2 gives 50.
GifImage GifWriterThread::Downsample(const GifImage& image, int factor) {
    if (factor <= 1) return image;
    GifImage out;
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.bottomUp = image.bottomUp;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    const uint8_t* row = image.rgba.data() + static_cast<size_t>(y * factor + dy) * stride;
                    for (int dx = 0; dx < factor; ++dx) sum += row[static_cast<size_t>(x * factor + dx) * 4 + c];
                }
                // Half the area is added to round to nearest: a sum of 10 over 4 pixels gives 12 /
                // 4 = 3.
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] = static_cast<uint8_t>((sum + area / 2) / area);
            }
    return out;
}

void GifWriterThread::Run(std::string path, GifWriteSettings settings) {
    GifEncoder encoder;
    encoder.sampleFactor = settings.sampleFactor;
    encoder.SetDelay(settings.delayMilliseconds);
    GifWriteResult result;
    bool ok = encoder.Open(path);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !jobs_.empty() || finishing_; });
            // Empty here means finishing_ is set, so frames queued before Finish are all taken
            // first.
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        room_.notify_all();
        if (!ok) continue; // keep draining so the frame loop never waits on a failed file
        GifImage frame = Downsample(job.image, settings.downsample);
        // A refused picture leaves the encoder open and later ones are still tried; only a failure
        // that closed it ends the writing.
        ok = encoder.AddFrame(frame, job.delayCs) || encoder.isOpen();
    }
    result.frames = encoder.frameCount();
    result.path = encoder.Finish();
    // Read after Finish, which may set an error itself.
    result.error = encoder.error();
    // The result and running_ change under one lock, so whoever sees busy() turn false finds the
    // result ready.
    std::lock_guard lock(mutex_);
    result.skippedFrames = skipped_;
    result_ = std::move(result);
    running_ = false;
    finishing_ = false;
}

} // namespace engine
