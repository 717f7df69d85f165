// Builds the start-up loading screen from content/ui/loading.json: a canvas above everything with
// a soft gradient, the game's name, a sprout in a little pot that grows with the progress (an
// animator state "Growing" over its stem, leaves and crown), the percentage and a line of text.
// Cheap on purpose: one font, a handful of quads, so it can be the very first frame.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Canvas;
class Scene;
} // namespace engine

namespace Verdane {

class LoadScene;

struct LoadingScreen {
    engine::Canvas* canvas = nullptr;
    LoadScene* loader = nullptr;
    /// The start-up steps by name with their share of the whole, in order.
    std::vector<std::pair<std::string, float>> steps;
};

LoadingScreen BuildLoadingScreen(engine::Scene& a_scene, const nlohmann::json& a_layout);

} // namespace Verdane
