#include "SceneAssembly.h"

#include <algorithm>
#include <cmath>

#include "GardenComponents.h"
#include "CreatureAssembly.h"
#include "OutreachAssembly.h"
#include "PotAssembly.h"
#include "InputAssembly.h"
#include "LookAssembly.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "input/BackPlaneZoomScaler.h"
#include "input/CameraContent.h"
#include "input/CameraController.h"
#include "input/CameraZoom.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "engine/platform/PlatformLog.h"
#include "care/CareContent.h"
#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/GiveShaderRandom.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeTypeContent.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

#include <nlohmann/json.hpp>

namespace VerdaneApp {

using namespace engine;

namespace {

SceneObject* MeshObject(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, bool collider) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<MeshFilter>(mesh);
    o->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    if (collider) o->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return o;
}

SceneObject* MakeBackground(Scene& scene, const GardenLook& look) {
    auto mat = std::make_shared<Material>(Shaders::Background);
    mat->SetName("Background");
    mat->cull = CullMode::Off;
    for (const auto& [name, colour] : look.backgroundColours) mat->SetColor(name, colour);
    mat->SetFloat("_BelowHeight", look.belowHeight);
    // Drawn as a gradient over the whole screen; the sphere the camera sits in is its collider.
    SceneObject* o = MeshObject(scene, "BackSphere", nullptr, MeshBuilder::ScreenGrid(24, 16), mat, false);
    o->GetComponent<MeshRenderer>()->neverCulled = true;
    o->SetTag("BackSphere");
    auto* col = o->AddComponent<SphereCollider>();
    col->radius = look.backgroundRadius;
    col->hitFromInside = true;
    return o;
}

void MakeLight(Scene& scene, const GardenLook& look, GardenScene& out) {
    SceneObject* o = scene.CreateObject("Directional Light");
    o->transform()->SetRotation(Quaternion::Euler(look.lightEuler));
    out.light = o->AddComponent<Light>();
    out.light->color = look.lightColor;
    out.light->intensity = look.lightIntensity;
    out.light->softness = look.lightSoftness;
    RenderSettings& s = scene.Service<RenderWorld>().settings;
    s.ambientSky = look.ambientSky;
    s.ambientGround = look.ambientGround;
    s.rimColor = look.rimColor;
    s.rimStrength = look.rimStrength;
    s.rimPower = look.rimPower;
}

void MakeCamera(Scene& scene, const std::string& contentDir, const GardenLook& look, PlatformKind platform,
                GardenScene& out) {
    nlohmann::json content = Verdane::CameraContent::ReadFile(contentDir + "/camera/camera.json");
    if (!content.is_object()) content = nlohmann::json::object();
    // The rig's own values stay the camera module's; the framing of this garden is ours.
    nlohmann::json& layout = content["layout"];
    if (!layout.is_object()) layout = nlohmann::json::object();
    layout["vPivotPosition"] = {look.pivot.x, look.pivot.y, look.pivot.z};
    layout["vPivotEuler"] = {look.pitch, 0.0f, 0.0f};
    layout["fNearClip"] = look.nearClip;
    // A phone held upright sees a narrow slice of the same vertical view: start further out there.
    const Screen& screen = scene.screen();
    const bool portrait = screen.height > screen.width;
    layout["fStartZoom"] = portrait ? look.portraitStartZoom : look.startZoom;
    layout["fFarClip"] = look.farClip;
    out.rig = Verdane::BuildCameraRig(scene, content, platform);
    // The rig's zoom range (-15..-5) is in rig units; the garden is measured in tree units.
    out.rig.root->transform()->SetLocalScale({look.rigScale, look.rigScale, look.rigScale});
    out.rig.camera->backgroundColor = look.cameraBackground;
}

// What the rig asks of the tree and the scene; the tree exists once MakeTree has run.
void LinkCamera(GardenScene& out) {
    Verdane::CameraController* c = out.rig.controller;
    if (!c) return;
    c->tEnvironment = Weak<SceneObject>(out.background);
    Verdane::TreeManager* tree = out.tree;
    c->oLinks.midTreePoint = [tree] { return tree ? tree->MidTreePoint : Vector3::zero(); };
    c->oLinks.treeManagerPosition = [tree] { return tree ? tree->transform()->position() : Vector3::zero(); };
}

void MakeShadow(Scene& scene, const GardenLook& look, GardenScene& out) {
    Color centre = look.shadowColor;
    centre.a = look.shadowAlpha;
    Color rim = look.shadowColor;
    rim.a = 0.0f;
    auto mat = std::make_shared<Material>(Shaders::ContactShadow);
    mat->SetName("ContactShadow");
    mat->SetColor("_Color", {look.shadowColor.r, look.shadowColor.g, look.shadowColor.b, 1.0f});
    out.shadow = MeshObject(scene, "ContactShadow", nullptr, MeshBuilder::Disc(1.0f, 32, centre, rim, 4), mat, false);
    out.shadow->transform()->SetPosition({0, look.shadowHeight, 0});
    auto* c = out.shadow->AddComponent<ContactShadow>();
    c->minRadius = look.shadowMinRadius;
    c->spreadFactor = look.shadowSpreadFactor;
}

// Branches get their bark material here and each leaf cluster its two mesh holders with the
// foliage shaders: the tree module's template only carries the simulation's parts. The species
// fills in the meshes, colours and texture when the cluster initialises.
void DressBranches(Verdane::TreeManager& tree, const GardenLook& look) {
    auto bark = std::make_shared<Material>(Shaders::Lit);
    bark->SetName("Bark");
    bark->SetColor("_Color", look.barkColour1);
    bark->SetColor("_Color2", look.barkColour2);
    bark->SetFloat("_Color2Height", look.barkGradientHeight);
    bark->SetFloat("_VertexColor", 0.0f); // node colours are plain black; the bark colours rule
    auto core = std::make_shared<Material>(Shaders::Leaf);
    core->SetName("LeafCore");
    auto cards = std::make_shared<Material>(Shaders::LeafCards);
    cards->SetName("LeafOutline");
    cards->SetFloat("_Cutoff", 0.45f);
    DressForWind(*bark, *core, *cards);
    engine::Template original = tree.oBranchTemplate;
    tree.oBranchTemplate.build = [original, bark, core, cards](Scene& scene, Transform* parent) {
        SceneObject* root = original.build(scene, parent);
        if (!root) return root;
        root->AddComponent<MeshRenderer>()->SetMaterial(bark);
        Transform* leaf = root->transform()->Find("Leaf");
        if (!leaf) return root;
        for (auto [name, material] : {std::pair{"CoreShape", core}, std::pair{"OutlineLeaves", cards}}) {
            SceneObject* holder = scene.CreateObject(name, leaf);
            holder->SetTag("Leaf");
            holder->AddComponent<MeshFilter>();
            holder->AddComponent<MeshRenderer>()->SetMaterial(material);
            holder->AddComponent<Verdane::GiveShaderRandom>();
        }
        return root;
    };
}

void MakeSpecies(Scene& scene, const std::string& contentDir, const GardenOptions& options) {
    RegisterSpecies(scene, contentDir);
    auto* types = scene.CreateObject("TreeTypeManager")->AddComponent<Verdane::TreeTypeManager>();
    if (!options.species.empty()) types->SetType(options.species);
}

void MakeTree(Scene& scene, const std::string& contentDir, const GardenLook& look, GardenScene& out) {
    SceneObject* clock = scene.CreateObject("TimeManager");
    out.clock = clock->AddComponent<Verdane::TimeManager>();
    out.clock->oFastGrowth = clock->AddComponent<Verdane::FastGrowthManager>();
    out.clock->oFastGrowth->LoadContent(contentDir + "/simulation/FastGrowthManager.json");
    out.tree = scene.CreateObject("Tree")->AddComponent<Verdane::TreeManager>();
    out.tree->LoadCurves(contentDir + "/simulation/TreeManager.json");
    DressBranches(*out.tree, look);
}

// A soft round drop, lit from the upper left, on a clear ground.
std::shared_ptr<Texture> MakeDropTexture(int size) {
    auto t = std::make_shared<Texture>(size, size, Color32{255, 255, 255, 0});
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x - c) / c, dy = (y - c) / c;
            float r = std::sqrt(dx * dx + dy * dy);
            float alpha = Mathf::Clamp01((1.0f - r) * 4.0f);
            float hx = dx + 0.35f, hy = dy - 0.35f; // rows run bottom to top: the glint sits up left
            float glint = Mathf::Clamp01(1.0f - std::sqrt(hx * hx + hy * hy) * 3.0f);
            auto v = static_cast<uint8_t>(std::lround(255.0f * Mathf::Clamp01(0.78f + 0.22f * (1.0f - r) + glint)));
            t->SetPixel(x, y, {v, v, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f))});
        }
    t->Apply();
    return t;
}

// Water and weeds. The soil lies on the layer the watering ray and the stream look for; the
// scene's own water surface is the one that rises when the pot is overfilled.
void MakeCare(Scene& scene, const std::string& contentDir, const GardenLook& look, GardenScene& out) {
    nlohmann::json care = Verdane::CareContent::ReadFile(contentDir + "/care/care.json");
    int soilLayer = care.is_object() ? care.value("soilLayer", 8) : 8;
    if (out.dirt) {
        out.dirt->SetLayer(soilLayer);
        if (auto* r = out.dirt->GetComponent<MeshRenderer>(); r && r->material())
            r->material()->SetFloat("_CircleRadius", look.wetPatchRadius);
    }
    out.waterManager = Verdane::CareContent::BuildWaterManager(scene, care, nullptr, out.water);
    if (ParticleSystem* stream = out.waterManager->WaterParticleSystem.Get()) {
        // Round, glinting drops read as water where plain quads read as confetti.
        stream->startSize *= look.dropScale;
        if (auto* r = stream->GetComponent<ParticleSystemRenderer>(); r && r->material())
            r->material()->SetTexture("_MainTex", MakeDropTexture(32));
    }
    out.weeds = Verdane::CareContent::BuildWeedSpawner(scene, care);
    out.care = care;
}

// The saved game. The slot list comes before the settings, which fill it from the slot file as
// they are made; the tree's saver may come anywhere. Made last, the slot list's start (which opens
// the last used slot, or creates slot 0 on a first start) runs after every other component's: the
// interface is in its first state and the clock's button can show the growth that waited.
void MakeStartUp(Scene& scene, GardenScene& out) {
    out.saver = scene.CreateObject("SaveLoadTree")->AddComponent<Verdane::SaveLoadTree>();
    out.slots = scene.CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
    out.settings = scene.CreateObject("ExternalFiles")->AddComponent<Verdane::ExternalFiles>();
    SceneObject* o = scene.CreateObject("StartUp");
    o->AddComponent<DebugKeys>();
    o->AddComponent<StartUpReport>();
}

} // namespace

void RegisterSpecies(Scene& scene, const std::string& contentDir) {
    if (!scene.resources().LoadAll<Verdane::TreeType>(Verdane::TreeTypeManager::sTreeTypeFolder).empty()) return;
    std::vector<std::string> ids = Verdane::RegisterTreeTypes(scene.resources(), contentDir);
    engine::PlatformLog::Get().Info("Registered " + std::to_string(ids.size()) + " tree species");
}

GardenScene AssembleGarden(Scene& scene, const std::string& contentDir, PlatformKind platform,
                           const GardenOptions& options) {
    GardenLook look;
    look.Load(contentDir + "/scene/garden.json");
    GardenScene out;
    out.background = MakeBackground(scene, look);
    MakeLight(scene, look, out);
    MakeCamera(scene, contentDir, look, platform, out);
    out.audio = AssembleAudio(scene, contentDir, out.rig.camera, options.sounds, options.soundBank.get());
    if (auto* scaler = out.background->AddComponent<Verdane::BackPlaneZoomScaler>()) {
        scaler->oCameraZoom = out.rig.zoom;
        scaler->oSphereCol = out.background->GetComponent<SphereCollider>();
    }

    GardenPots pots = AssemblePots(scene, contentDir, look);
    out.pot = pots.pot;
    out.dirt = pots.dirt;
    out.water = pots.water;
    out.stand = pots.stand;
    AssembleCreatures(scene, contentDir);
    MakeShadow(scene, look, out);
    AssembleLook(scene, look, out);
    MakeSpecies(scene, contentDir, options);
    out.decorationArt = AssembleDecorationArt(scene, contentDir);
    MakeCare(scene, contentDir, look, out);
    MakeTree(scene, contentDir, look, out);
    LinkCamera(out);
    out.hud = AssembleHud(scene, contentDir, out, options.quit);
    AssembleOutreach(scene, contentDir, out);
    AssembleGardenPlay(scene, contentDir, out, platform);
    MakeStartUp(scene, out);
    // The screens know the slot list and the saver, and their panels exist before the first frame
    // opens the last slot through the main menu.
    RegisterCaptureKeys(scene);
    out.screens = AssembleScreens(scene, contentDir, out, platform, options.quit);
    out.capture = AssembleCapture(scene, contentDir, out, options.unpaced);
    out.ambience = AssembleAmbience(scene, contentDir, out, options.trailer);
    return out;
}

} // namespace VerdaneApp
