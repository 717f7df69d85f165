/*
 * Passes drawing and read-back requests on to the installed device, and answers with a failure
 * value when there is none. CaptureScreen either reads the window's frame or, for a larger scale,
 * temporarily enlarges the scene's Screen, renders into its own target and puts the Screen back.
 */
#include "engine/render/RenderCapture.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr int kMaxCaptureSide = 8192;

// Sets every fourth byte, the alpha of RGBA8, in a copy of the pixels and hands that back.
void MakeOpaque(Texture& image) {
    std::vector<uint8_t> px = image.pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    image.SetPixels(image.width(), image.height(), std::move(px));
}

} // namespace

bool RenderCapture::RenderCamera(Camera& camera) {
    if (!device_) return false;
    renderer_.RenderCamera(scene_, camera, *device_);
    return true;
}

bool RenderCapture::ReadPixels(const RenderTarget* target, Texture& out) {
    return device_ && device_->ReadPixels(target, out);
}

uint64_t RenderCapture::BeginReadPixels(const RenderTarget* target) {
    return device_ ? device_->BeginReadPixels(target) : 0;
}

ReadbackStatus RenderCapture::CollectPixels(uint64_t ticket, Texture& out, bool wait) {
    return device_ ? device_->CollectPixels(ticket, out, wait) : ReadbackStatus::Failed;
}

void RenderCapture::ReleaseTarget(const RenderTarget* target) {
    if (device_) device_->ReleaseTarget(target);
}

bool RenderCapture::CaptureScreen(int scale, Texture& out) {
    if (!device_) return false;
    if (scale <= 1) return device_->ReadPixels(nullptr, out);
    Screen& screen = scene_.screen();
    const Screen shown = screen;
    // The whole-number division keeps the longer side within the limit: 1920 x 1080 at scale 8
    // gives 8192 / 1920 = 4, so 7680 x 4320. The 1 in the list prevents a division by zero.
    const int factor = std::min(scale, kMaxCaptureSide / std::max({1, shown.width, shown.height}));
    if (factor <= 1) return device_->ReadPixels(nullptr, out);
    // The interface lays itself out against the screen, so it grows with the frame.
    screen.width = shown.width * factor;
    screen.height = shown.height * factor;
    screen.dpi = shown.dpi * static_cast<float>(factor);
    RenderTarget target(screen.width, screen.height);
    device_->SetWindowTarget(&target);
    renderer_.Render(scene_, *device_);
    // The target is a local, so the device must let go of it before returning. The Screen is
    // restored before the layout, which would otherwise use the enlarged size.
    device_->SetWindowTarget(nullptr);
    screen = shown;
    Canvas::LayoutAll(scene_); // pointer hits until the next frame see the window again
    const bool ok = device_->ReadPixels(&target, out);
    device_->ReleaseTarget(&target);
    if (ok) MakeOpaque(out);
    return ok;
}

} // namespace engine
