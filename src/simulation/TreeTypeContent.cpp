/*
 * Turns the JSON files of a species folder into tree types and registers them as assets.
 * RegisterFolder parses and builds each file on a worker, then collects the results in sorted
 * order on the calling thread, which adds the assets and gathers their identifiers. Build fills
 * one species: colours and bark first, then the leaves, and the catalogue preview last because it
 * draws on both. Apart from the identifier, a missing value read here keeps the default of the
 * struct being filled, so a file states only what differs.
 */
#include "simulation/TreeTypeContent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/BarkTexture.h"
#include "simulation/LeafMeshes.h"
#include "simulation/LeafTextures.h"
#include "simulation/LeafType.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {

using nlohmann::json;

namespace {

void Log(const std::string& a_sMessage) { TarnwickCore::DebugTools::Log(a_sMessage, "TreeTypes"); }

// An absent key, or a j that is not an object, leaves out as it was without a message. Callers
// rely on this to keep the defaults they start from.
template <class T>
void Read(const json& j, const char* key, T& out) {
    if (!j.is_object() || !j.contains(key)) return;
    try {
        // A wrong kind, null included, throws before the assignment, so out keeps its old value.
        // Numbers do convert: 2.9 read into an int becomes 2 without a message.
        out = j.at(key).get<T>();
    } catch (const json::exception&) {
        Log(std::string("Ignored a value of the wrong kind: ") + key);
    }
}

void ReadColour(const json& j, const char* key, engine::Color& out) {
    std::string hex;
    Read(j, key, hex);
    // Covers an absent key and a value of the wrong kind alike; Read has already logged the
    // latter, so it is not reported twice.
    if (hex.empty()) return;
    if (!engine::Color::FromHex(hex.c_str(), out)) Log(std::string("Not a colour (#RRGGBB): ") + key + " " + hex);
}

std::shared_ptr<TreeColour> Colours(const json& j) {
    auto c = std::make_shared<TreeColour>();
    ReadColour(j, "leaf1", c->cLeaf1);
    ReadColour(j, "leaf2", c->cLeaf2);
    ReadColour(j, "branch1", c->cBranch1);
    ReadColour(j, "branch2", c->cBranch2);
    ReadColour(j, "pot", c->cPot);
    Read(j, "textureStrength", c->textureStrength);
    return c;
}

LeafShapeSpec ShapeSpec(const json& j) {
    LeafShapeSpec s;
    Read(j, "shape", s.shape);
    Read(j, "seed", s.seed);
    Read(j, "lobes", s.lobes);
    Read(j, "radius", s.radius);
    Read(j, "flatten", s.flatten);
    Read(j, "lobeSize", s.lobeSize);
    Read(j, "width", s.width);
    Read(j, "lift", s.lift);
    Read(j, "jitter", s.jitter);
    Read(j, "tiers", s.tiers);
    Read(j, "height", s.height);
    Read(j, "hang", s.hang);
    // At least one lobe must remain, since the core, the outline and the fallback colliders all
    // come from the lobes: 0 becomes 1 and 500 becomes 64.
    s.lobes = std::clamp(s.lobes, 1, 64);
    return s;
}

LeafOutlineSpec OutlineSpec(const json& j) {
    LeafOutlineSpec s;
    Read(j, "shape", s.shape);
    Read(j, "seed", s.seed);
    Read(j, "count", s.count);
    Read(j, "size", s.size);
    Read(j, "length", s.length);
    Read(j, "tilt", s.tilt);
    Read(j, "lowest", s.lowest);
    // Unlike the lobes, the outline may have a count of zero: -5 becomes 0, and 5000 becomes 2000.
    s.count = std::clamp(s.count, 0, 2000);
    return s;
}

LeafTextureSpec TextureSpec(const json& j) {
    LeafTextureSpec s;
    Read(j, "pattern", s.pattern);
    Read(j, "seed", s.seed);
    Read(j, "size", s.size);
    Read(j, "leaves", s.leaves);
    return s;
}

// Authored spheres as [x, y, z, radius]; without any, spheres around the largest lobes.
std::vector<LeafColliderShape> ColliderShapes(const json& j, const std::vector<LeafLobe>& lobes) {
    std::vector<LeafColliderShape> out;
    if (j.is_array()) {
        for (const json& s : j) {
            // Whole numbers pass as well, so [0, 1, 0, 0.5] gives a sphere of radius 0.5 centred
            // at (0, 1, 0). A bad entry is dropped alone; the rest still count.
            if (!s.is_array() || s.size() != 4 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number() ||
                !s[3].is_number()) {
                Log("A collider sphere is written [x, y, z, radius]; ignored one.");
                continue;
            }
            out.push_back({{s[0].get<float>(), s[1].get<float>(), s[2].get<float>()}, s[3].get<float>()});
        }
    }
    // A list whose entries were all rejected ends here just like a missing one. A single valid
    // sphere is enough to replace the derived set entirely.
    return out.empty() ? LeafMeshes::CollidersFor(lobes) : out;
}

engine::Template LeafTemplate(const std::string& id, std::vector<LeafColliderShape> shapes) {
    engine::Template t;
    t.name = id + "Leaves";
    t.path = std::string(TreeTypeManager::sTreeTypeFolder) + id + "/Leaves";
    // The build function outlives this call and may run many times, so it holds its own copies of
    // the name and shapes. It makes only the tagged object and its colliders; the leaf meshes are
    // kept on the LeafType.
    t.build = [name = t.name, shapes](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* root = scene.CreateObject(name, parent);
        root->SetTag("Leaf");
        for (const LeafColliderShape& s : shapes) {
            auto* c = root->AddComponent<engine::SphereCollider>();
            c->center = s.center;
            c->radius = s.radius;
        }
        return root;
    };
    return t;
}

// The preview's mesh and materials, made once per species and handed by shared pointer to each
// preview built from its template.
struct PreviewLook {
    std::shared_ptr<engine::Mesh> trunk;
    std::shared_ptr<engine::Material> bark, core, outline;
};

PreviewLook MakePreviewLook(const TreeColour& colour, const LeafType& leaf) {
    PreviewLook p;
    engine::LatheOptions o;
    o.segments = 10;
    o.flatShading = true;
    p.trunk = engine::MeshBuilder::Lathe({{0.16f, 0.0f}, {0.1f, 0.35f}, {0.07f, 0.8f}, {0.0f, 1.05f}}, o);
    // The sapling's trunk gets the two plain bark colours; the bark picture is not applied to it.
    p.bark = std::make_shared<engine::Material>(engine::Shaders::Lit);
    p.bark->SetColor("_Color", colour.cBranch1);
    p.bark->SetColor("_Color2", colour.cBranch2);
    p.core = std::make_shared<engine::Material>(engine::Shaders::Lit);
    p.core->SetColor("_Color", colour.cLeaf1);
    p.core->SetColor("_Colour1", colour.cLeaf1);
    p.core->SetColor("_Colour2", colour.cLeaf2);
    p.outline = std::make_shared<engine::Material>(engine::Shaders::Cutout);
    // Both faces are drawn, so an outline leaf turned away from the camera does not vanish.
    p.outline->cull = engine::CullMode::Off;
    p.outline->SetColor("_Color", colour.cLeaf2);
    p.outline->SetColor("_Colour1", colour.cLeaf1);
    p.outline->SetColor("_Colour2", colour.cLeaf2);
    p.outline->SetTexture("_MainTex", leaf.tLeafTexture);
    p.outline->SetTexture("_Texture", leaf.tLeafTexture);
    return p;
}

// The pointers come by value so they can be moved on. The build function's captures are const and
// get copied for the call, which leaves them intact for the next preview.
engine::SceneObject* MeshPart(engine::Scene& scene, const char* name, engine::Transform* parent,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::MeshFilter>(std::move(mesh));
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return o;
}

// A small sapling of the species for the catalogue: a tapered trunk crowned by one cluster.
engine::Template PreviewTemplate(const std::string& id, const TreeColour& colour, const LeafType& leaf) {
    engine::Template t;
    t.name = id + "Preview";
    t.path = std::string(TreeTypeManager::sTreeTypeFolder) + id + "/Preview";
    const PreviewLook look = MakePreviewLook(colour, leaf);
    auto core = leaf.oCoreShape, outline = leaf.oOutlineLeaves;
    t.build = [name = t.name, look, core, outline](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* root = scene.CreateObject(name, parent);
        MeshPart(scene, "Trunk", root->transform(), look.trunk, look.bark);
        engine::SceneObject* crown = scene.CreateObject("Crown", root->transform());
        // The trunk's profile narrows from radius 0.16 at the ground to 0 at height 1.05. The
        // crown's origin sits 0.1 below that tip, so the trunk runs up into the cluster.
        crown->transform()->SetLocalPosition({0.0f, 0.95f, 0.0f});
        crown->transform()->SetLocalScale({2.6f, 2.6f, 2.6f});
        MeshPart(scene, "CoreShape", crown->transform(), core, look.core);
        MeshPart(scene, "OutlineLeaves", crown->transform(), outline, look.outline);
        return root;
    };
    return t;
}

// One list of lobes feeds the core, the outline leaves and the fallback colliders, which keeps the
// three fitted to each other. A missing section is replaced by an empty object or array, so its
// defaults apply.
std::shared_ptr<LeafType> Leaves(const std::string& id, const json& j) {
    auto leaf = std::make_shared<LeafType>();
    leaf->SetName(id);
    const LeafShapeSpec shape = ShapeSpec(j.value("core", json::object()));
    const std::vector<LeafLobe> lobes = LeafMeshes::MakeLobes(shape);
    leaf->oCoreShape = LeafMeshes::CoreShape(lobes, shape);
    leaf->oCoreShape->SetName(id + "_Core");
    leaf->oOutlineLeaves = LeafMeshes::OutlineLeaves(lobes, OutlineSpec(j.value("outline", json::object())));
    leaf->oOutlineLeaves->SetName(id + "_Outline");
    leaf->tLeafTexture = LeafTextures::Make(TextureSpec(j.value("texture", json::object())));
    leaf->oLeafTemplate = LeafTemplate(id, ColliderShapes(j.value("colliders", json::array()), lobes));
    return leaf;
}

} // namespace

namespace TreeTypeContent {


std::shared_ptr<TreeType> Build(const json& a_oJson, const std::string& a_sSource) {
    std::string id;
    Read(a_oJson, "identifier", id);
    // Also stops a JSON value that is not an object, for which Read leaves id empty. The value()
    // calls further down would throw on one.
    if (id.empty()) {
        Log("A species without an identifier was skipped: " + a_sSource);
        return nullptr;
    }
    auto type = std::make_shared<TreeType>();
    type->SetName(id);
    Read(a_oJson, "showInCatalogue", type->bShowInCatalogue);
    // Only the creature's name is taken from the file; oAnimalTemplate is not filled here.
    Read(a_oJson, "animal", type->sAnimalName);
    type->oTreeColour = Colours(a_oJson.value("colours", json::object()));
    type->oTreeColour->SetName(id);
    const BarkStyle bark = BarkStyle::FromJson(a_oJson.value("bark", json::object()));
    type->oTreeColour->tBark = BarkTexture::Make(bark);
    // The tiling is worked out for the default tube settings. Tubes built with another uvUnitsPerV
    // would need it computed again from that value.
    type->oTreeColour->vBarkTiling = bark.Tiling(engine::TubeSettings{}.uvUnitsPerV);
    type->oTreeColour->oTrunkFlare = bark.flare;
    type->oLeafType = Leaves(id, a_oJson);
    // Must follow the colours and leaves: it reads the finished colours, meshes and leaf texture,
    // and keeps its own pointers to the meshes. Giving the type another mesh later does not change
    // the preview.
    type->oPreviewTemplate = PreviewTemplate(id, *type->oTreeColour, *type->oLeafType);
    return type;
}

std::vector<std::string> RegisterFolder(engine::Resources& a_oResources, const std::string& a_sSpeciesFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(a_sSpeciesFolder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // With the error code, a missing folder does not throw: the loop finds nothing, this logs why,
    // and the result is an empty list.
    if (ec) Log("Cannot list the species folder " + a_sSpeciesFolder + ": " + ec.message());
    // Directory order is unspecified; sorting makes the order of registration and of the returned
    // identifiers repeatable.
    std::sort(files.begin(), files.end());
    // Each species is made from its own file alone (meshes, textures, templates), side by side;
    // they are registered, and bad files reported (the log is the main thread's), in file order.
    struct Made {
        // Tells the collecting loop how far a file got: neither flag for unreadable JSON or a
        // non-object, bObject alone for a missing identifier, both once Build has run.
        bool bObject = false, bNamed = false;
        std::shared_ptr<TreeType> oType;
    };
    std::vector<std::future<Made>> made;
    for (const auto& path : files)
        made.push_back(std::async(std::launch::async, [path] {
            std::ifstream in(path);
            // Parsing without exceptions yields a discarded value on bad input. A file that cannot
            // be opened reads as empty and ends the same way.
            const json j = json::parse(in, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return Made{};
            std::string id;
            Read(j, "identifier", id);
            // Tested ahead of Build, which would otherwise log the missing identifier from this
            // worker; the collecting loop reports it instead.
            if (id.empty()) return Made{true, false, nullptr};
            return Made{true, true, Build(j, path.string())};
        }));
    std::vector<std::string> ids;
    for (size_t i = 0; i < files.size(); ++i) {
        // Waits for this file's worker, and would rethrow an exception that escaped it. Going by
        // index keeps the sorted order whichever worker finishes first.
        const Made m = made[i].get();
        if (!m.bObject) Log("Not a species file (JSON object expected): " + files[i].string());
        else if (!m.bNamed) Log("A species without an identifier was skipped: " + files[i].string());
        if (!m.oType) continue;
        // The key comes from the identifier inside the file, not from the file's name. Identifiers
        // must therefore differ between files; two alike would share one key and be listed twice.
        a_oResources.AddAsset(TreeTypeManager::sTreeTypeFolder + m.oType->Identifier(), m.oType);
        ids.push_back(m.oType->Identifier());
    }
    return ids;
}

} // namespace TreeTypeContent

std::vector<std::string> RegisterTreeTypes(engine::Resources& a_oResources, const std::string& a_sContentDir) {
    return TreeTypeContent::RegisterFolder(a_oResources, a_sContentDir + "/species");
}

} // namespace Verdane
