/*
 * Registers the pot definitions as templates in the scene's resources, then builds the pot, soil,
 * water and stand objects. Registration comes first because the starting pot is loaded back from
 * those resources by name. The selection component on the pot object is given the mesh filters and
 * colliders of these objects, and it must have them before its first LoadPot. The stand is made
 * after that load and keeps the pot's mesh filter.
 */
#include "PotAssembly.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "GardenLook.h"
#include "decoration/PotSelection.h"
#include "decoration/PotStand.h"
#include "decoration/PotTemplates.h"
#include "decoration/PotTint.h"
#include "engine/input/InputState.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// Developer key: F6 puts the next pot in the open slot (Shift+F6 the previous one), so the pots can
// be seen until the catalogue offers them.
class PotDebugKeys : public Component {
public:
    Weak<Verdane::PotSelection> pots;

protected:
    void Update() override {
        InputState& in = scene()->input();
        if (!in.GetKeyDown(KeyCode::F6) || !pots) return;
        std::vector<const Template*> all = scene()->resources().LoadAllTemplates(Verdane::PotSelection::sPotFolder);
        if (all.empty()) return;
        const bool back = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
        size_t at = 0;
        // When the last pot is not in the list, at stays 0 and F6 goes on to the second pot.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == pots->oLastPot) at = i;
        // Going back adds size - 1 instead of subtracting 1, which would wrap the unsigned index
        // at 0. With 5 pots, back from 0 gives (0 + 4) % 5 = 4, and forward from 4 gives 0. A
        // single pot yields itself.
        const size_t next = (at + (back ? all.size() - 1 : 1)) % all.size();
        PlatformLog::Get().Info("Pot: " + all[next]->name);
        pots->LoadPot(all[next], true, false);
    }
};

// Makes an object with an empty mesh filter and a renderer, to be given its mesh later. The water
// surface is the one made without a collider.
SceneObject* Holder(Scene& scene, const std::string& name, bool collider) {
    SceneObject* o = scene.CreateObject(name);
    o->AddComponent<MeshFilter>();
    o->AddComponent<MeshRenderer>();
    if (collider) o->AddComponent<MeshCollider>();
    return o;
}

// Returns an object whatever happens: an unopened file gives null and a malformed one a discarded
// value, and both are replaced by {} after a warning. Callers can look up keys without checking
// the type first.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream f(path);
    nlohmann::json j = f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
    if (!j.is_object()) PlatformLog::Get().Warning("pots: cannot read " + path + "; using defaults");
    return j.is_object() ? j : nlohmann::json::object();
}

// The mesh and the component's margin and extra come from one style, so the stand's shape and its
// fitting to the pot agree.
SceneObject* MakeStand(Scene& scene, const std::string& contentDir, MeshFilter* pot) {
    Verdane::StandStyle style = Verdane::StandStyle::FromJson(ReadJson(contentDir + "/pots/stand.json"));
    SceneObject* o = scene.CreateObject("PotStand");
    o->AddComponent<MeshFilter>(Verdane::PotStand::BuildMesh(style));
    auto material = std::make_shared<Material>(Shaders::Lit);
    material->SetName("PotStand");
    material->SetFloat("_VertexColor", 1.0f);
    o->AddComponent<MeshRenderer>()->SetMaterial(material);
    auto* stand = o->AddComponent<Verdane::PotStand>();
    stand->oPot = pot;
    stand->fMargin = style.margin;
    stand->fExtra = style.extra;
    return o;
}

// Needs out.water to exist with its MeshRenderer, so it is called only after the holder is made.
void MakeWaterSurface(const GardenLook& look, GardenPots& out) {
    auto water = std::make_shared<Material>(Shaders::Water);
    water->SetName("Water");
    water->SetColor("_Color", look.waterColor);
    water->SetFloat("_Opacity", look.waterOpacity);
    out.water->GetComponent<MeshRenderer>()->SetMaterial(water);
    // Lying like the soil, flattened; the pot gives it its shape and the water manager its height.
    out.water->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    // After the quarter turn about X the local z axis is vertical, so a zero z scale takes out the
    // height and keeps the outline.
    out.water->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
    out.water->transform()->SetPosition({0, -5.6f, 0});
}

} // namespace

GardenPots AssemblePots(Scene& scene, const std::string& contentDir, const GardenLook& look) {
    std::vector<Verdane::PotDefinition> pots = Verdane::PotTemplates::ReadFolder(contentDir + "/pots");
    Verdane::PotTemplates::Register(scene.resources(), pots, look.wetPatchRadius);
    PlatformLog::Get().Info("Registered " + std::to_string(pots.size()) + " pots");

    GardenPots out;
    out.pot = Holder(scene, "Pot", true);
    out.pot->SetTag("Pot");
    out.pot->AddComponent<Verdane::PotTint>();
    out.dirt = Holder(scene, "Dirt", true);
    out.dirt->SetTag("Dirt");
    out.water = Holder(scene, "WaterSurface", false);
    MakeWaterSurface(look, out);

    out.selection = out.pot->AddComponent<Verdane::PotSelection>();
    // These five fields are set before LoadPot below, which is called at once and not on a later
    // frame.
    out.selection->PotMesh = out.pot->GetComponent<MeshFilter>();
    out.selection->PotCollider = out.pot->GetComponent<MeshCollider>();
    out.selection->DirtMesh = out.dirt->GetComponent<MeshFilter>();
    out.selection->DirtCollider = out.dirt->GetComponent<MeshCollider>();
    out.selection->oWaterMesh = out.water->GetComponent<MeshFilter>();
    const std::string first = std::string(Verdane::PotSelection::sPotFolder) + Verdane::PotSelection::sFallbackPot;
    out.selection->LoadPot(scene.resources().LoadTemplate(first), false, false);

    out.stand = MakeStand(scene, contentDir, out.pot->GetComponent<MeshFilter>());
    // Added once the selection exists, because the F6 key does nothing without it.
    out.pot->AddComponent<PotDebugKeys>()->pots = out.selection;
    return out;
}

} // namespace VerdaneApp
