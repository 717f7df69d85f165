#include "capture/GifRecorder.h"

#include <algorithm>
#include <cmath>

#include "capture/CaptureFiles.h"
#include "core/logging/DebugTools.h"
#include "engine/gif/GifWriterThread.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

namespace {

// Read-backs in flight at most; a GPU further behind than this skips frames rather than queue more.
constexpr size_t kMaxPendingReads = 3;
// Frames waiting for the worker at most (about half a second at the usual rate).
constexpr size_t kMaxQueuedFrames = 8;

} // namespace

GifRecorder::GifRecorder() = default;
GifRecorder::~GifRecorder() = default;

void GifRecorder::Awake() {
    if (!gifCamera.Get()) gifCamera = engine::Weak<engine::Camera>(GetComponent<engine::Camera>());
    const int scale = std::max(1, iSupersample);
    renderTexture = std::make_unique<engine::RenderTarget>(static_cast<int>(dimensions.x) * scale,
                                                           static_cast<int>(dimensions.y) * scale);
    if (engine::Camera* c = Camera()) {
        c->SetEnabled(false); // renders only when a frame is taken
        c->targetTexture = renderTexture.get();
    }
}

void GifRecorder::StartRecording() {
    if (recording) return;
    // The last file still waits for its frames' pixels: they must not land in the new one.
    if (bFinishAfterReads) CollectFrames(true);
    recording = true;
    iFramesTaken = 0;
    dLastTakenAt = dLastQueuedAt = -1.0;
    dQueuedMs = 0.0;
    iQueuedCs = 0;
    const std::string folder = Verdane::CaptureFiles::DataFolder(*scene());
    if (folder.empty()) {
        DebugTools::Log("GIFs need a data folder on disk", "GifRecorder");
        return;
    }
    if (!scene()->Service<engine::RenderCapture>().device())
        DebugTools::Log("No render device: the GIF will have no frames", "GifRecorder");
    gifEncoder = std::make_unique<engine::GifWriterThread>();
    engine::GifWriteSettings settings;
    settings.delayMilliseconds = frameDelayMS;
    settings.sampleFactor = iSampleFactor;
    settings.downsample = std::max(1, iSupersample);
    settings.maxQueued = kMaxQueuedFrames;
    const std::string name = Verdane::CaptureFiles::GifName(Verdane::CaptureFiles::Now(*scene()));
    gifEncoder->Start(Verdane::CaptureFiles::Join(folder, name), settings);
}

void GifRecorder::StopRecording() {
    if (!recording) return;
    recording = false;
    // Frames already on their way belong to this file; it is finished once they have arrived.
    bFinishAfterReads = true;
    if (l_oPending.empty()) CollectFrames(false);
}

void GifRecorder::OnEndOfFrame() {
    if (recording) {
        const double now = time().unscaledTime;
        const double delay = frameDelayMS / 1000.0;
        // A hair of tolerance: 30 fps frames of 33.33 ms reach 66 ms in two.
        if (dLastTakenAt < 0.0 || now - dLastTakenAt >= delay - 1e-4) CaptureFrame();
    }
    CollectFrames(false);
}

void GifRecorder::CaptureFrame() {
    engine::Camera* camera = Camera();
    engine::RenderCapture& capture = scene()->Service<engine::RenderCapture>();
    if (!camera || !capture.device() || !gifEncoder || l_oPending.size() >= kMaxPendingReads) return;
    engine::Camera* main = scene()->mainCamera();
    if (bFollowMainCamera && main && main != camera) {
        camera->transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
        camera->fieldOfView = main->fieldOfView;
        camera->nearClipPlane = main->nearClipPlane;
        camera->farClipPlane = main->farClipPlane;
        camera->backgroundColor = main->backgroundColor;
    }
    camera->targetTexture = renderTexture.get();
    capture.RenderCamera(*camera);
    const uint64_t ticket = capture.BeginReadPixels(renderTexture.get());
    if (ticket == 0) return;
    dLastTakenAt = time().unscaledTime;
    l_oPending.push_back({ticket, dLastTakenAt});
    ++iFramesTaken;
}

void GifRecorder::CollectFrames(bool a_bWait) {
    engine::RenderCapture& capture = scene()->Service<engine::RenderCapture>();
    while (!l_oPending.empty()) {
        engine::Texture pixels;
        const engine::ReadbackStatus status = capture.CollectPixels(l_oPending.front().ticket, pixels, a_bWait);
        if (status == engine::ReadbackStatus::Pending) break;
        const PendingFrame frame = l_oPending.front();
        l_oPending.pop_front();
        if (status != engine::ReadbackStatus::Ready) continue;
        const int w = pixels.width(), h = pixels.height();
        Deliver(frame, pixels.ReleasePixels(), w, h);
    }
    if (bFinishAfterReads && l_oPending.empty()) {
        bFinishAfterReads = false;
        if (gifEncoder) {
            gifEncoder->Finish();
            l_oFinishing.push_back(std::move(gifEncoder));
        }
    }
}

// Each frame is shown for the recorded time since the frame before it; the hundredths handed out
// follow the recorded milliseconds exactly over the whole GIF, so rounding never drifts.
void GifRecorder::Deliver(const PendingFrame& a_oFrame, std::vector<uint8_t> a_rgba, int a_iWidth, int a_iHeight) {
    if (!gifEncoder) return;
    const double ms = dLastQueuedAt < 0.0 ? frameDelayMS : (a_oFrame.capturedAt - dLastQueuedAt) * 1000.0;
    const int cs = static_cast<int>(std::nearbyint((dQueuedMs + ms) / 10.0)) - iQueuedCs;
    engine::GifImage image;
    image.width = a_iWidth;
    image.height = a_iHeight;
    image.rgba = std::move(a_rgba);
    // Refused when the worker is behind: the time counts towards the next frame it takes.
    if (!gifEncoder->Push(std::move(image), std::max(0, cs), bWaitForWorker)) return;
    dLastQueuedAt = a_oFrame.capturedAt;
    dQueuedMs += ms;
    iQueuedCs += std::max(0, cs);
}

void GifRecorder::Update() { ReportFinished(); }

void GifRecorder::ReportFinished() {
    for (auto it = l_oFinishing.begin(); it != l_oFinishing.end();) {
        std::optional<engine::GifWriteResult> result = (*it)->TakeResult();
        if (!result) {
            ++it;
            continue;
        }
        if (result->path.empty())
            DebugTools::Log("No GIF written (" + (result->error.empty() ? std::string("no frames") : result->error) + ")", "GifRecorder");
        else
            DebugTools::Log("GIF saved: " + result->path + " (" + std::to_string(result->frames) + " frames" +
                                (result->skippedFrames ? ", " + std::to_string(result->skippedFrames) + " skipped" : "") + ")",
                            "GifRecorder");
        if (onSaved) onSaved(result->path);
        it = l_oFinishing.erase(it);
    }
}

void GifRecorder::FinishWriting() {
    if (recording) StopRecording();
    CollectFrames(true);
    for (auto& writer : l_oFinishing) writer->Wait();
    ReportFinished();
}

void GifRecorder::OnDestroy() {
    onSaved = nullptr; // whoever listened may be going too
    FinishWriting();
    if (renderTexture) scene()->Service<engine::RenderCapture>().ReleaseTarget(renderTexture.get());
}

} // namespace TarnwickCore
