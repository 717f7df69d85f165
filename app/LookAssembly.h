// The finishing look of the garden: which surfaces catch the key light's shadow and which cast it,
// the soft shadow where the pot stands on its stand, and the water's reflected colours.
#pragma once

#include "SceneAssembly.h"

namespace VerdaneApp {

struct GardenLook;

// After the pots, the stand and the water surface exist.
void AssembleLook(engine::Scene& scene, const GardenLook& look, GardenScene& out);
// The tree's materials sway in the wind: branches by their reach, leaves with a flutter of their own.
void DressForWind(engine::Material& bark, engine::Material& leafCore, engine::Material& leafCards);

} // namespace VerdaneApp
