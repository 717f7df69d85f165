// Capture in the garden: the screenshot camera and its flash, the GIF recorder with its tween, the
// catch-up GIF, the share component with its thumbnail and share window, the photo mode of the
// screenshot UI state, a recording marker and short notices, and the desktop keys for all of it.
#pragma once

#include <string>

namespace engine {
class Scene;
class Button;
} // namespace engine

namespace TarnwickCore {
class Screenshot;
class GifRecorder;
class AnimEngine;
} // namespace TarnwickCore

namespace Verdane {
class CaptureNotice;
class GifControl;
class ScreenshotShare;
class Share;
class UIScreen;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;

struct GardenCapture {
    TarnwickCore::Screenshot* screenshot = nullptr;
    TarnwickCore::GifRecorder* recorder = nullptr;
    TarnwickCore::AnimEngine* gifTween = nullptr;
    Verdane::GifControl* gif = nullptr;
    Verdane::ScreenshotShare* share = nullptr;
    Verdane::Share* shareButton = nullptr;
    Verdane::UIScreen* photoPanel = nullptr;
    Verdane::UIScreen* sharePanel = nullptr;
    engine::Button* photoButton = nullptr;
    Verdane::CaptureNotice* notice = nullptr;
};

/// The capture keys join the rebindable ones; before the bindings are read from their file.
void RegisterCaptureKeys(engine::Scene& scene);

/// Needs the garden's HUD, clock and camera rig. unpaced: frames run faster than real time (fixed
/// frame times), so the GIF worker is waited for rather than frames skipped.
GardenCapture AssembleCapture(engine::Scene& scene, const std::string& contentDir, GardenScene& garden, bool unpaced);

} // namespace VerdaneApp
