/*
 * Swaps the pot renderer's material for a tinted clone and remembers both, so a frame that finds
 * its own clone still showing knows the pot is unchanged.
 */
#include "decoration/PotTint.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {

engine::Color PotTint::Tinted(const engine::Material& a_oShared, engine::Color a_oSpecies) {
    const engine::Color own = a_oShared.color();
    engine::Color c = engine::Color::Lerp(own, a_oSpecies, a_oShared.GetFloat("_SpeciesTint", 0.0f));
    // Lerp mixes alpha as well, so the glaze's own alpha is put back.
    c.a = own.a;
    return c;
}

void PotTint::LateUpdate() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    std::shared_ptr<engine::Material> shown = renderer->material();
    if (!shown) return;
    // A material other than our clone counts as a new template material. Without this test the
    // clone would be taken for the template and tinted again.
    if (shown != oTinted) {
        oShared = shown; // a new pot was applied
        oTinted.reset();
    }
    if (oShared->GetFloat("_SpeciesTint", 0.0f) <= 0.0f) return;
    const TreeTypeManager* types = TreeTypeManager::Instance();
    std::shared_ptr<TreeColour> colours = types ? types->CurrentTreeColour() : nullptr;
    if (!colours) return;
    if (oTinted && colours->cPot == oSpecies) return;
    oSpecies = colours->cPot;
    if (!oTinted) oTinted = oShared->Clone();
    oTinted->SetColor("_Color", Tinted(*oShared, oSpecies));
    renderer->SetMaterial(oTinted);
}

} // namespace Verdane
