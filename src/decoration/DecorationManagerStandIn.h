// Stand-in for the decoration manager until that module lands: the pot asks it to drop every
// decoration back onto the new soil, and with no decorations in the game yet there is nothing to move.
// A per-scene service (scene.Service<DecorationManagerStandIn>()).
#pragma once

namespace engine {
class Scene;
}

namespace Verdane {

class DecorationManagerStandIn {
public:
    explicit DecorationManagerStandIn(engine::Scene&) {}
    void RepositionAllDecos() {}
};

} // namespace Verdane
