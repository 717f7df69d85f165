/*
 * Changes the look and the colliders of the one pot in the scene without replacing its objects.
 * LoadPot builds the template as a temporary copy, SortParts picks out its soil and body, and the
 * Apply methods carry meshes, materials, transforms and water values across before the copy is
 * destroyed. Decorations and weeds are repositioned once the new soil is in place, and saving
 * comes last. A failed load gets one retry with the fallback pot through Recover.
 */
#include "decoration/PotSelection.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/logging/DebugTools.h"
#include "decoration/DecorationManager.h"
#include "decoration/PotSettings.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"

namespace Verdane {

namespace {

// The name is taken by value because it is lowercased in place; "Dirt" and "Pot_DIRT" both count
// as soil.
bool NamesSoil(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("dirt") != std::string::npos;
}

// What the water manager keeps drawing on the soil: a new pot's soil takes over the old one's state
// instead of showing the wetness it was made with until the next watering.
void CarrySoilState(const engine::Material& a_oFrom, engine::Material& a_oTo) {
    for (const char* name : {"_SoilWetness", "_CircleSoftness"})
        if (a_oFrom.HasProperty(name)) a_oTo.SetFloat(name, a_oFrom.GetFloat(name));
    if (a_oFrom.HasProperty("_WaterPosition")) a_oTo.SetVector("_WaterPosition", a_oFrom.GetVector("_WaterPosition"));
}

} // namespace

void PotSelection::LoadPot(const engine::Template* a_oPot, bool a_bSave, bool a_bRecoveryAttempt) {
    // Cleared first, so parts left over from the previous template cannot pass the check that
    // follows SortParts.
    tNewDirt.Reset();
    tNewPot.Reset();
    if (!a_oPot) {
        TarnwickCore::DebugTools::Log("No pot template to apply", "Tarnwick", TarnwickCore::LogMessageColour::Orange);
        return Recover(a_bSave, a_bRecoveryAttempt);
    }
    // The template is built under an inactive holder: nothing in it wakes, draws or is met by rays.
    engine::SceneObject* holder = scene()->CreateObject("__pot_template");
    holder->SetActive(false);
    engine::SceneObject* copy = scene()->Instantiate(*a_oPot, holder->transform());
    if (copy) SortParts(*copy);
    if (!tNewDirt || !tNewPot) {
        scene()->DestroyImmediate(holder);
        TarnwickCore::DebugTools::Log("WARNING: A pot has not been set up properly. This is a huge problem.", "Tarnwick",
                                      TarnwickCore::LogMessageColour::Orange);
        return Recover(a_bSave, a_bRecoveryAttempt);
    }
    // Set only once both parts are found, so a failed load keeps the earlier pot on record. The
    // pointer does not own the template, which must still exist when SaveCurrentPot reads its
    // name.
    oLastPot = a_oPot;
    ApplyPart(*tNewPot, PotMesh.Get(), PotCollider.Get());
    ApplyPart(*tNewDirt, DirtMesh.Get(), DirtCollider.Get());
    ApplyWaterSurface(*copy);
    ApplyWaterSettings(*copy);
    DropOntoNewSoil();
    scene()->DestroyImmediate(holder);
    if (a_bSave) SaveCurrentPot();
}

void PotSelection::Recover(bool a_bSave, bool a_bRecoveryAttempt) {
    // A second failure ends here and leaves the scene's pot as it was. Without this, a missing
    // fallback would make LoadPot and Recover call each other without end.
    if (a_bRecoveryAttempt) return;
    LoadPot(scene()->resources().LoadTemplate(std::string(sPotFolder) + sFallbackPot), a_bSave, true);
}

void PotSelection::SortParts(engine::SceneObject& a_oCopy) {
    // The last child of each kind counts.
    for (const auto& child : a_oCopy.children()) {
        if (NamesSoil(child->name())) tNewDirt = child.get();
        else tNewPot = child.get();
    }
}

void PotSelection::ApplyPart(const engine::SceneObject& a_oPart, engine::MeshFilter* a_oMesh,
                             engine::MeshCollider* a_oCollider) {
    const auto* mesh = a_oPart.GetComponent<engine::MeshFilter>();
    const auto* renderer = a_oPart.GetComponent<engine::MeshRenderer>();
    if (a_oMesh) {
        // A part without a mesh clears the target's mesh, and the collider below is given the same
        // null, so the two stay in step.
        a_oMesh->mesh = mesh ? mesh->mesh : nullptr;
        auto* target = a_oMesh->GetComponent<engine::MeshRenderer>();
        std::shared_ptr<engine::Material> material = renderer ? renderer->material() : nullptr;
        if (target) {
            // The soil state has to be copied before SetMaterial, while the target still holds the
            // old material.
            if (target->material() && material && a_oMesh->gameObject()->CompareTag("Dirt"))
                CarrySoilState(*target->material(), *material);
            target->SetMaterial(material);
        }
        engine::Transform* t = a_oMesh->transform();
        const engine::Transform* from = a_oPart.transform();
        t->SetPosition(from->localPosition());
        t->SetRotation(from->localRotation());
        t->SetLocalScale(from->localScale());
    }
    if (a_oCollider) a_oCollider->SetSharedMesh(mesh ? mesh->mesh : nullptr);
}

void PotSelection::ApplyWaterSurface(const engine::SceneObject& a_oCopy) {
    engine::MeshFilter* water = oWaterMesh.Get();
    if (!water) return;
    // Back to the lowest height first, so the widening of a raised surface is not carried into the
    // new pot's size.
    if (WaterManager* manager = WaterManager::Instance()) manager->SetWaterPlaneHeight(0.0f);
    const engine::SceneObject& soil = *tNewDirt;
    const auto* mesh = soil.GetComponent<engine::MeshFilter>();
    water->mesh = mesh ? mesh->mesh : nullptr;
    const engine::Vector3 part = soil.transform()->localScale();
    const engine::Vector3 whole = a_oCopy.transform()->localScale();
    // The soil mesh doubles as the water surface, flattened to zero along its local z. The scales
    // of part and root multiply: 2 on the soil and 0.5 on the root give 1.
    water->transform()->SetLocalScale({part.x * whole.x, part.y * whole.y, 0.0f});
}

void PotSelection::ApplyWaterSettings(const engine::SceneObject& a_oCopy) {
    WaterManager* manager = WaterManager::Instance();
    if (!manager) return;
    // A pot without PotSettings goes back to the defaults; otherwise the previous pot's values
    // would stay in force.
    if (const auto* settings = a_oCopy.GetComponent<PotSettings>())
        manager->SetWaterPlaneSettings(settings->GetWaterPlaneScaleMultiplier(), settings->GetWaterHeightRange());
    else
        manager->RevertToDefaultWaterPlaneSettings();
}

void PotSelection::DropOntoNewSoil() {
    if (DecorationManager* decorations = DecorationManager::Instance()) decorations->RepositionAllDecos();
    // Looked up on first use and kept; the weak handle is filled again if the object it held is
    // gone.
    if (!oWeedSpawning) oWeedSpawning = scene()->FindObjectOfType<WeedSpawning>(true);
    if (WeedSpawning* weeds = oWeedSpawning.Get()) weeds->RepositionAllWeeds();
}

void PotSelection::SaveCurrentPot() {
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    SaveSlots* slots = oSaveSlots.Get();
    const ExternalFiles* settings = ExternalFiles::Instance();
    // Does nothing, without a message, until a pot has been applied and both the slots and the
    // settings exist.
    if (!slots || !settings || !oLastPot) return;
    slots->ChangePot(settings->iLastSaveSlot, oLastPot->name);
}

} // namespace Verdane
