// The tutorial's steps as authored content: content/tutorial/steps.json becomes one template per
// step under "Prefabs/TutorialSteps/", with the words for the platform (mouse and keys on a
// computer, touch on a phone), an optional picture and pointer icon, and the step that follows.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {
class Resources;
}

namespace Verdane {

struct TutorialContent {
    /// Step name -> the step asked for when it is completed.
    std::map<std::string, std::string> followUps;
    int iSteps = 0;

    /// Registers every step of {"steps": [...]}; a_bTouch picks the "touch" words over "desktop".
    static TutorialContent Register(engine::Resources& a_res, const nlohmann::json& a_steps, bool a_bTouch,
                                    engine::Color a_cPicture);
};

} // namespace Verdane
