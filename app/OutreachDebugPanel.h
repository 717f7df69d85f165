// The developer panel behind the debug controls (the settings' bDebugUI, switched with a key
// until the options screen has its switch): frame rate, console, speed test, scene search, and
// buttons that show every outreach panel and pointer icon on demand.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Canvas;
class Scene;
class SceneObject;
} // namespace engine

namespace Verdane {
class UiKit;
}

namespace VerdaneApp {

struct GardenOutreach;

engine::SceneObject* BuildDebugPanel(const Verdane::UiKit& a_kit, engine::Canvas& a_canvas, const nlohmann::json& a_layout,
                                     GardenOutreach& a_outreach);

} // namespace VerdaneApp
