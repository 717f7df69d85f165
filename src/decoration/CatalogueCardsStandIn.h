// Stand-in for the catalogue's new decoration cards (the screens' catalogue builds the real
// SpawnNewDecorationCard): a per-scene service that hands each decoration unlocked during play to
// whoever listens, and to nobody until the catalogue does.
#pragma once

#include <functional>

namespace engine {
class Scene;
struct Template;
} // namespace engine

namespace Verdane {

class CatalogueCardsStandIn {
public:
    explicit CatalogueCardsStandIn(engine::Scene&) {}

    void SpawnNewDecorationCard(const engine::Template& a_oTemplate) {
        if (onNewCard) onNewCard(a_oTemplate);
    }

    std::function<void(const engine::Template&)> onNewCard;
};

} // namespace Verdane
