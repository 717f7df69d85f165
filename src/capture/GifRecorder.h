// Records a dedicated camera's view into an animated GIF in the data folder. While recording, a
// frame is taken whenever at least the frame delay has passed since the last one taken, at any
// frame rate, and shown for as long as it took to arrive, so the GIF plays at the speed it was
// recorded. A frame's pixels come back through the device's read-back without waiting for the GPU,
// and a worker thread quantises, compresses and finishes the file.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class RenderTarget;
class GifWriterThread;
} // namespace engine

namespace TarnwickCore {

class GifRecorder : public engine::Component {
public:
    GifRecorder();
    ~GifRecorder() override;

    engine::Weak<engine::Camera> gifCamera; // none: the camera on this object
    std::unique_ptr<engine::RenderTarget> renderTexture;
    engine::Vector2 dimensions{480.0f, 320.0f};
    int frameDelayMS = 66;

    /// Beyond the recorder's own fields: the camera is rendered this many times larger and averaged
    /// down, for smoother edges; NeuQuant's sampling factor; whether the camera takes the main
    /// camera's place each frame (the GIF shows what the player sees).
    int iSupersample = 2;
    int iSampleFactor = 10;
    bool bFollowMainCamera = true;
    /// Frames wait for the worker instead of being skipped when it is behind: for runs without a
    /// player (fixed frame times), where frames come faster than real time and none may be lost.
    bool bWaitForWorker = false;
    /// Told on the frame thread once a file is finished: its path, empty when none was written.
    std::function<void(const std::string&)> onSaved;

    bool IsRecording() const { return recording; }
    void StartRecording();
    void StopRecording();

    /// Frames taken by the current or last recording, and frames whose pixels are still on the way.
    int FramesTaken() const { return iFramesTaken; }
    size_t PendingReads() const { return l_oPending.size(); }
    /// Waits for every file being written (shutdown, tests).
    void FinishWriting();

protected:
    void Awake() override;
    void Update() override;
    void OnEndOfFrame() override;
    void OnDestroy() override;

private:
    struct PendingFrame {
        uint64_t ticket = 0;
        double capturedAt = 0.0; // real seconds
    };
    void CaptureFrame();
    void CollectFrames(bool a_bWait);
    void Deliver(const PendingFrame& a_oFrame, std::vector<uint8_t> a_rgba, int a_iWidth, int a_iHeight);
    void ReportFinished();
    engine::Camera* Camera() const { return gifCamera.Get(); }

    bool recording = false;
    bool bFinishAfterReads = false;
    std::unique_ptr<engine::GifWriterThread> gifEncoder; // the open file
    std::vector<std::unique_ptr<engine::GifWriterThread>> l_oFinishing;
    std::deque<PendingFrame> l_oPending;
    double dLastTakenAt = -1.0;     // real time of the last frame taken
    double dLastQueuedAt = -1.0;    // capture time of the last frame the writer accepted
    double dQueuedMs = 0.0;         // recorded milliseconds handed out as delays so far
    int iQueuedCs = 0;              // the same in whole hundredths
    int iFramesTaken = 0;
};

} // namespace TarnwickCore
