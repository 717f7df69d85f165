// The living garden: the pot's passive decorations and their creatures walking their paths, the
// unlock list by tree age, and, when the game is started for filming, the trailer mode.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Verdane {
class ObjectUnlockManager;
class PassiveDecorationManager;
class TrailerScript;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;

struct GardenAmbience {
    Verdane::PassiveDecorationManager* passive = nullptr;
    Verdane::ObjectUnlockManager* unlocks = nullptr;
    Verdane::TrailerScript* trailer = nullptr; // only in trailer mode
};

// Registers the creature rigs of content/ambience/creatures over the creature models (which must
// be registered before) and makes the managers; with a_bTrailer the trailer's turntable turns the
// camera rig.
GardenAmbience AssembleAmbience(engine::Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden,
                                bool a_bTrailer);

} // namespace VerdaneApp
