// The pots of the garden: registers the pot templates of content/pots, builds the scene's fixed
// pot, soil and water surface with the pot loader on "Pot", the stand under the pot and the
// species' tint, and a developer key that steps through the pots.
#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace Verdane {
class PotSelection;
}

namespace VerdaneApp {

struct GardenLook;

struct GardenPots {
    engine::SceneObject* pot = nullptr;
    engine::SceneObject* dirt = nullptr;
    engine::SceneObject* water = nullptr;
    engine::SceneObject* stand = nullptr;
    Verdane::PotSelection* selection = nullptr;
};

/// The scene starts in the first pot ("Pot_1"); opening a slot applies the slot's own.
GardenPots AssemblePots(engine::Scene& a_oScene, const std::string& a_sContentDir, const GardenLook& a_oLook);

} // namespace VerdaneApp
