// The developer panel behind the debug controls (the settings' bDebugUI, switched with a key
// until the options screen has its switch): frame rate, console, speed test, scene search, and
// buttons that show every outreach panel and pointer icon on demand.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "ui/UiKit.h"

namespace engine {
class Canvas;
class Scene;
class SceneObject;
} // namespace engine

namespace VerdaneApp {

struct GardenOutreach;

engine::SceneObject* BuildDebugPanel(engine::Scene& a_scene, engine::Canvas& a_canvas, const nlohmann::json& a_layout,
                                     const Verdane::UiKit::Style& a_style, GardenOutreach& a_outreach);

} // namespace VerdaneApp
