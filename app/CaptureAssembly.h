// Capture in the garden: the screenshot camera and its flash, the GIF recorder with its tween, the
// catch-up GIF, the share component with its thumbnail and share window, the photo mode of the
// screenshot UI state, a recording marker and short notices, and the desktop keys for all of it.
#pragma once

#include <string>

#include "engine/scene/Object.h"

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
class TreeHistory;
class Share;
class UIScreen;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;
class TimeLapseLauncher;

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
    Verdane::TreeHistory* history = nullptr;
    TimeLapseLauncher* timeLapse = nullptr;
};

/// Copies a finished capture into the player's pictures folder on the background worker and tells
/// the notice where it went (what: "GIF", "Screenshot"...).
void CopyCaptureToPictures(engine::Scene& scene, engine::Weak<Verdane::CaptureNotice> notice, const std::string& path,
                           const std::string& what);

/// The capture keys join the rebindable ones; before the bindings are read from their file.
void RegisterCaptureKeys(engine::Scene& scene);

/// Needs the garden's HUD, clock and camera rig. unpaced: frames run faster than real time (fixed
/// frame times), so the GIF worker is waited for rather than frames skipped.
GardenCapture AssembleCapture(engine::Scene& scene, const std::string& contentDir, GardenScene& garden, bool unpaced);

} // namespace VerdaneApp
