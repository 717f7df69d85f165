// A named set of background gradient colours (data asset), authored in content/ui/*.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ambience/BackgroundColourLerping.h"
#include "engine/scene/Object.h"

namespace Verdane {

class BackgroundColour : public engine::Object {
public:
    const BackgroundColourLerping::GradientColours& oGradientColours() const { return _oGradientColours; }
    BackgroundColourLerping::GradientColours _oGradientColours;

    // {"name": ..., "gradient1": ["#hex", "#hex"], "gradient2": [...], "below": "#hex"}; a bad
    // colour logs and stays black.
    static std::shared_ptr<BackgroundColour> FromJson(const nlohmann::json& a_json);
    // Every set in a file {"backgroundColours": [...]}; none when the file cannot be read.
    static std::vector<std::shared_ptr<BackgroundColour>> LoadFile(const std::string& a_sPath);
};

} // namespace Verdane
