// The creatures as authored content (content/creatures/<Name>.json: colours, size, timing and how
// often the creature shows on a young tree), each made by its model in code and registered as the
// template "Prefabs/Animals/<Name>": the model's parts under a root with its animator and a
// CreatureAnimation that the paths and the passive decorations drive.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "decoration/CreatureModel.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Resources;
}

namespace Verdane {

struct CreatureStyle {
    std::string name;
    std::map<std::string, engine::Color> colours;
    float size = 1.0f;         // the whole creature's scale
    float breath = 2.6f;       // seconds of one breath (Idle)
    float stride = 0.8f;       // seconds of one step, hop or wing beat (Walk)
    float lookAroundMin = 4.0f, lookAroundMax = 9.0f;
    engine::Vector3 position;  // where it rests in the pot when nothing moves it
    float yaw = 0.0f;
    int fTimeFor100PercentActive = 48; // tree age in hours from which it always shows
    float fTimeBetweenRecheck = 30.0f;

    /// The named colour; an unknown name logs once per model and reads grey.
    engine::Color Colour(const std::string& a_sKey) const;
    static CreatureStyle FromJson(const nlohmann::json& a_oCreature);
};

namespace CreatureTemplates {

inline constexpr const char* kFolder = "Prefabs/Animals/";

/// Every *.json of the folder in file-name order; unreadable files are logged and skipped.
std::vector<CreatureStyle> ReadFolder(const std::string& a_sFolder);
/// The model a style's name stands for; false when no model has that name.
bool Model(const CreatureStyle& a_oStyle, CreatureModel& a_oOut);
/// The names that have a model, in order.
const std::vector<std::string>& ModelNames();
/// Registers a template per style that has a model; the others are logged.
void Register(engine::Resources& a_oResources, const std::vector<CreatureStyle>& a_oStyles);

} // namespace CreatureTemplates

} // namespace Verdane
