// Seam: the weed spawner of the care module. Only counts the simulated time it is handed.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class WeedSpawning : public engine::Component {
public:
    void SpawnWeedsTimer(float a_fTimePassed) { fWeedSpawnTimer += a_fTimePassed; }
    float fWeedSpawnTimer = 0.0f;
};

} // namespace Verdane::Seams
