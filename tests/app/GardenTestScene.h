// The assembled garden in-process, as the app tests build and run it: a 1280×720 scene over the
// test's resources and input, built as the game builds it, and frames stepped with a chosen time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputState.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "ui/Tutorial.h"

namespace garden_test {

constexpr float kDt = 1.0f / 30.0f;

/// Builds the garden into a_scene, made here; a_fnBeforeAssembly may install platform services
/// (files, clock) first, as start-up reads them.
inline VerdaneApp::GardenScene OpenGarden(std::unique_ptr<engine::Scene>& a_scene, engine::Resources& a_resources,
                                          engine::InputState& a_input, const VerdaneApp::GardenOptions& a_options,
                                          const std::function<void(engine::Scene&)>& a_fnBeforeAssembly = {}) {
    a_scene = std::make_unique<engine::Scene>(&a_resources, &a_input, 77);
    a_scene->screen().width = 1280;
    a_scene->screen().height = 720;
    if (a_fnBeforeAssembly) a_fnBeforeAssembly(*a_scene);
    return VerdaneApp::AssembleGarden(*a_scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux, a_options);
}

/// Every tutorial step counted as done, so no step waits in front of the garden's input.
inline void SkipTutorial(engine::Scene& a_scene) {
    Verdane::Tutorial* tutorial = Verdane::Tutorial::Instance();
    if (!tutorial) return;
    for (const engine::Template* step : a_scene.resources().LoadAllTemplates(Verdane::Tutorial::kStepFolder))
        tutorial->CompleteStep(step->name);
}

inline engine::HeadlessAudioBackend& Audio(engine::Scene& a_scene) {
    return a_scene.Service<engine::AudioService>().Headless();
}

/// Frames as the game loop runs them headless: the sounds mixed and, given a renderer, each frame
/// drawn. Input set before the call stays for its frames (held buttons and keys).
inline void StepFrames(engine::Scene& a_scene, engine::InputState& a_input, int a_iCount,
                       engine::SceneRenderer* a_renderer = nullptr, engine::RenderDevice* a_device = nullptr) {
    for (int i = 0; i < a_iCount; ++i) {
        a_scene.BeginFrame(kDt);
        Audio(a_scene).Update(kDt);
        if (a_renderer && a_device) a_renderer->Render(a_scene, *a_device);
        a_scene.EndFrame();
        a_input.NewFrame();
    }
}

/// How many sounds of the group played: their clips are named "<group>_<n>".
inline int PlaysOf(engine::Scene& a_scene, const std::string& a_sGroup) {
    int n = 0;
    for (const engine::PlayRecord& r : Audio(a_scene).Plays())
        if (r.clipName.rfind(a_sGroup + "_", 0) == 0) ++n;
    return n;
}

} // namespace garden_test
