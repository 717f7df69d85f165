// The species' pot colour on the scene's pot. A pot's material says how far its glaze follows the
// species ("_SpeciesTint", 0 for clay and for glazes that keep their own colour); this component gives
// the pot renderer a tinted copy of the template's material whenever the pot or the species changes.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace Verdane {

class PotTint : public engine::Component {
public:
    /// The colour the pot shows: the glaze's own mixed towards the species' by the material's strength.
    static engine::Color Tinted(const engine::Material& a_oShared, engine::Color a_oSpecies);

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Material> oShared; // the template's material the renderer was given
    std::shared_ptr<engine::Material> oTinted; // our copy the renderer shows instead
    engine::Color oSpecies{-1, -1, -1, -1};
};

} // namespace Verdane
