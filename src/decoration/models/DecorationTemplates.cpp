/*
 * Turns the decoration content into templates and icons that the engine's resources can hand out.
 * Register reads each entry, pairs it with its model function and files two callbacks, one that
 * places an instance and one that paints the icon. Both share one lazily built model, so the
 * meshes are made by whichever runs first and reused by the other. Bad content is logged and then
 * skipped or given a default. ReadFile supplies the content, and a null result from it still
 * leaves a registered lock marker.
 */
#include "decoration/models/DecorationTemplates.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "decoration/PreviewSettings.h"
#include "decoration/models/DecorationModels.h"
#include "decoration/models/IconRenderer.h"
#include "decoration/models/LockMarker.h"
#include "engine/curves/CurveJson.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane::DecorationTemplates {

namespace {

using Models::Surface;
using nlohmann::json;

// Indexed by Surface, so the order has to follow that enum; the names serve both the child objects
// and the materials.
constexpr const char* kSurfaceNames[Models::kSurfaceCount] = {"Body", "Glow"};
constexpr float kMinColliderThickness = 0.5f; // a flat model still has something to press on

struct Entry {
    std::string name;
    std::string model;
    float size = 1.0f;
    unsigned seed = 1;
    float jitter = 0.05f;
    Models::ModelPalette palette;
};

// A value that is not a colour is logged and dropped, so the model later meets it as a missing
// name and gets grey. Anything but an object gives an empty palette.
Models::ModelPalette ReadPalette(const json& j, const std::string& owner) {
    std::map<std::string, engine::Color> colours;
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            engine::Color c;
            std::string error;
            if (engine::ColorFromJson(value, c, &error))
                colours[key] = c;
            else
                TarnwickCore::DebugTools::Log(owner + ": colour \"" + key + "\" is not a colour", kLogTag);
        }
    return Models::ModelPalette(std::move(colours));
}

// The model of one entry, built the first time a template or icon needs it.
class LazyModel {
  public:
    // A mesh is null when the model has nothing on that surface, so users test each one before
    // touching it.
    struct Built {
        std::array<std::shared_ptr<engine::Mesh>, Models::kSurfaceCount> meshes;
        engine::Bounds bounds;
    };

    explicit LazyModel(Entry a_entry, Models::ModelBuilder a_build)
        : entry_(std::move(a_entry)), build_(a_build) {}

    const Entry& entry() const { return entry_; }

    // Builds once and then returns the stored result; the reference stays good as long as this
    // LazyModel lives, because built_ is not set again.
    const Built& Get() {
        if (built_)
            return *built_;
        Models::ModelKit kit;
        Models::ModelContext context{kit, entry_.palette, entry_.seed};
        build_(context);
        Built b;
        // The entry's seed goes both to the builder and to this jitter step.
        b.meshes = kit.Finish(entry_.jitter, entry_.seed);
        bool first = true;
        for (auto& mesh : b.meshes) {
            if (!mesh)
                continue;
            // Scaling happens before the bounds are taken, so the collider, preview and icon all
            // see the final size.
            engine::MeshBuilder::Transform(*mesh,
                                           engine::Matrix4x4::Scale(engine::Vector3::one() * entry_.size));
            mesh->RecalculateBounds();
            // The first mesh present sets the box outright; growing the default box instead could
            // pull in space the model does not fill.
            if (first)
                b.bounds = mesh->bounds();
            else
                b.bounds.Encapsulate(mesh->bounds());
            first = false;
        }
        // The palette learns of a missing name only when the builder asks for it, so this has to
        // follow build_. The result is stored right after, so a normal build reports each name
        // once.
        for (const std::string& colour : entry_.palette.missing())
            TarnwickCore::DebugTools::Log(
                entry_.name + ": no colour \"" + colour + "\" in its palette; grey used", kLogTag);
        built_ = std::move(b);
        return *built_;
    }

  private:
    Entry entry_;
    Models::ModelBuilder build_;
    std::optional<Built> built_;
};

// Only a missing or non-text name rejects the entry. The numbers fall back to the defaults in
// Entry when unusable: a size of 0 or a seed of -3 both become 1.
std::optional<Entry> ReadEntry(const json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        return std::nullopt;
    Entry e;
    e.name = j["name"].get<std::string>();
    // Without "model", the entry's own name is taken as the model kind.
    e.model = j.value("model", e.name);
    if (auto it = j.find("size"); it != j.end() && it->is_number() && it->get<float>() > 0.0f)
        e.size = it->get<float>();
    if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned())
        e.seed = it->get<unsigned>();
    if (auto it = j.find("jitter"); it != j.end() && it->is_number())
        e.jitter = it->get<float>();
    e.palette = ReadPalette(j.value("palette", json::object()), e.name);
    return e;
}

// How the catalogue's preview shows a model: scaled to a common size, turned to three quarters.
struct PreviewLook {
    float fit = 90.0f; // the model's larger side, in the preview's units
    float yaw = -35.0f;

    static PreviewLook FromJson(const json& j) {
        PreviewLook p;
        if (!j.is_object())
            return p;
        if (auto it = j.find("fit"); it != j.end() && it->is_number() && it->get<float>() > 0.0f)
            p.fit = it->get<float>();
        if (auto it = j.find("yaw"); it != j.end() && it->is_number())
            p.yaw = it->get<float>();
        return p;
    }
};

void AddPreviewSettings(engine::SceneObject& root, const engine::Bounds& b, const PreviewLook& look) {
    auto* p = root.AddComponent<PreviewSettings>();
    // The largest side is scaled to look.fit: a 2 x 3 x 1 box with a fit of 90 gets a multiplier
    // of 30. The 1e-3 floor prevents a division by zero for a model without meshes.
    const float size = std::max({b.size().x, b.size().y, b.size().z, 1e-3f});
    p->fPreviewScaleMultiplier = look.fit / size;
    p->vParentRotation = {0.0f, look.yaw, 0.0f};
    // The offset applies to the scaled model, hence the multiplier: a centre 1.5 up at scale 30 is
    // moved down by 45.
    p->vParentPositionOffset = {0.0f, -b.center.y * p->fPreviewScaleMultiplier,
                                0.0f}; // centred on its middle
}

engine::SceneObject*
BuildInstance(engine::Scene& scene, engine::Transform* parent, LazyModel& model,
              const std::array<std::shared_ptr<engine::Material>, Models::kSurfaceCount>& materials,
              const PreviewLook& preview) {
    // Instances share these meshes; only the materials are copied for each one.
    const LazyModel::Built& b = model.Get();
    engine::SceneObject* root = scene.CreateObject(model.entry().name, parent);
    root->SetTag(kTag);
    for (int s = 0; s < Models::kSurfaceCount; ++s) {
        if (!b.meshes[static_cast<size_t>(s)])
            continue;
        engine::SceneObject* part = scene.CreateObject(kSurfaceNames[s], root->transform());
        part->AddComponent<engine::MeshFilter>(b.meshes[static_cast<size_t>(s)]);
        // Each placed decoration lights up and locks on its own.
        part->AddComponent<engine::MeshRenderer>()->SetMaterial(materials[static_cast<size_t>(s)]->Clone());
    }
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->center = b.bounds.center;
    // The floor works on each axis by itself: 2 x 0.1 x 2 becomes 2 x 0.5 x 2, thickened equally
    // above and below since the centre stays.
    box->size = engine::Vector3::Max(b.bounds.size(), engine::Vector3::one() * kMinColliderThickness);
    AddPreviewSettings(*root, b.bounds, preview);
    return root;
}

std::shared_ptr<engine::Object> PaintIcon(LazyModel& model, const Models::IconRenderer& renderer) {
    const LazyModel::Built& b = model.Get();
    std::vector<Models::IconPart> parts;
    for (int s = 0; s < Models::kSurfaceCount; ++s)
        if (b.meshes[static_cast<size_t>(s)])
            parts.push_back(
                {b.meshes[static_cast<size_t>(s)].get(), static_cast<Surface>(s) == Surface::Glow});
    std::shared_ptr<engine::Texture> icon = renderer.Render(parts);
    icon->SetName(model.entry().name);
    return icon;
}

void ReadLock(const json& j, engine::Resources& res, DecorationArt& art) {
    art.sLockTemplate = kLockTemplate;
    std::string error;
    if (j.contains("oLockVisualEffect"))
        art.oLockVisualEffect = engine::CurveFromJson(j["oLockVisualEffect"], &error);
    if (!error.empty())
        TarnwickCore::DebugTools::Log("lock: " + error, kLogTag);
    if (auto it = j.find("fLockAnimationTime"); it != j.end() && it->is_number())
        art.fLockAnimationTime = it->get<float>();
    // Checked after the read, so it covers the default as well as a value from the content.
    if (art.fLockAnimationTime <= 0.0f) {
        // Zero would leave every lock animation running for ever.
        TarnwickCore::DebugTools::Log("lock: fLockAnimationTime must be above 0; 1 s used", kLogTag);
        art.fLockAnimationTime = 1.0f;
    }
    // Runs even when the content has no lock section; the marker then gets an empty palette.
    Models::LockMarker::Register(res, art.sLockTemplate,
                                 ReadPalette(j.value("palette", json::object()), "LockMarker"));
}

} // namespace

json ReadFile(const std::string& a_sPath) {
    std::ifstream f(a_sPath);
    if (!f) {
        TarnwickCore::DebugTools::Log("Cannot open " + a_sPath + "; no decorations", kLogTag);
        return nullptr;
    }
    // The false turns off exceptions, so broken text comes back as a discarded value, tested
    // below.
    json j = json::parse(f, nullptr, false);
    if (j.is_discarded()) {
        TarnwickCore::DebugTools::Log(a_sPath + " is not JSON; no decorations", kLogTag);
        return nullptr;
    }
    return j;
}

// The two surfaces' materials differ only in name and in _Emission. These are the originals that
// BuildInstance clones, so every placed decoration starts unselected and unlocked.
std::shared_ptr<engine::Material> MakeMaterial(Surface a_eSurface) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetName(std::string("Decoration") + kSurfaceNames[static_cast<int>(a_eSurface)]);
    m->SetColor(engine::Color::white());
    m->SetFloat("_VertexColor", 1.0f);
    m->SetFloat("_Selected", 0.0f);
    m->SetFloat("_Locked", 0.0f);
    if (a_eSurface == Surface::Glow)
        m->SetFloat("_Emission", 1.0f);
    return m;
}

// Returns the names that were really registered, in content order, along with the lock settings.
// No mesh is built here; that waits for the first callback.
DecorationArt Register(engine::Resources& a_oResources, const json& a_content) {
    DecorationArt art;
    // Anything but an object, such as the null from ReadFile, counts as empty content, so the
    // lookups below fall back to their defaults.
    const json content = a_content.is_object() ? a_content : json::object();
    auto renderer = std::make_shared<Models::IconRenderer>(
        Models::IconSettings::FromJson(content.value("icon", json::object())));
    std::array<std::shared_ptr<engine::Material>, Models::kSurfaceCount> materials = {
        MakeMaterial(Surface::Body), MakeMaterial(Surface::Glow)};
    const PreviewLook preview = PreviewLook::FromJson(content.value("preview", json::object()));
    // Shared by both lists, because their icons go into one folder and equal names would collide
    // there. The decorations are read first, so they win over a timed unlock of the same name.
    std::set<std::string> taken;
    auto RegisterList = [&](const char* key, const char* folder, std::vector<std::string>& names) {
        for (const json& j : content.value(key, json::array())) {
            std::optional<Entry> e = ReadEntry(j);
            if (!e) {
                TarnwickCore::DebugTools::Log(std::string(key) + ": an entry without a name is left out",
                                              kLogTag);
                continue;
            }
            Models::ModelBuilder build = Models::FindModel(e->model);
            // The model is tested first, so an entry of unknown kind does not claim its name and a
            // later valid entry may still use it.
            if (!build || !taken.insert(e->name).second) {
                TarnwickCore::DebugTools::Log(
                    e->name + (build ? ": the name is taken" : ": no model \"" + e->model + "\"") +
                        "; left out",
                    kLogTag);
                continue;
            }
            auto model = std::make_shared<LazyModel>(std::move(*e), build);
            // Read from the model because e has just been moved from.
            const std::string name = model->entry().name;
            a_oResources.AddTemplate(
                std::string(folder) + "/" + name,
                [model, materials, preview](engine::Scene& scene, engine::Transform* parent) {
                    return BuildInstance(scene, parent, *model, materials, preview);
                });
            // The callbacks outlive this function, so they hold the model and the renderer through
            // shared pointers.
            a_oResources.AddLazyAsset(std::string(kIconFolder) + "/" + name,
                                      [model, renderer] { return PaintIcon(*model, *renderer); });
            names.push_back(name);
        }
    };
    RegisterList("decorations", kDecorationFolder, art.decorations);
    RegisterList("timedUnlockDecorations", kTimedUnlockFolder, art.timedUnlocks);
    ReadLock(content.value("lock", json::object()), a_oResources, art);
    return art;
}

} // namespace Verdane::DecorationTemplates
