#include "LookAssembly.h"

#include <algorithm>
#include <cmath>

#include "GardenLook.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// The soft dark ring where the pot meets its stand: a disc under the pot, as wide as the pot's
// foot and a little more, its edge fading out. Refitted whenever the pot changes.
class PotFootShadow : public Component {
public:
    Weak<MeshFilter> oPot;
    float fSpread = 1.45f;    // disc radius against the foot's
    float fFootBand = 0.08f;  // the lowest part of the pot's height counted as its foot
    float fLift = 0.25f;      // above the stand's top, clear of it

protected:
    void LateUpdate() override {
        MeshFilter* pot = oPot.Get();
        if (!pot || !pot->mesh || pot->mesh->vertexCount() == 0) return;
        const Vector3 centre = pot->transform()->position();
        if (pot->mesh.get() == fitted_ && pot->mesh->version() == version_ && centre == position_ &&
            pot->transform()->localScale() == scale_)
            return;
        Fit(*pot);
    }

private:
    void Fit(MeshFilter& pot) {
        const Matrix4x4 toWorld = pot.transform()->localToWorldMatrix();
        const Vector3 centre = pot.transform()->position();
        float lowest = 1e30f, highest = -1e30f;
        for (const Vector3& v : pot.mesh->vertices()) {
            const float y = toWorld.MultiplyPoint3x4(v).y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        const float band = lowest + (highest - lowest) * fFootBand;
        float foot = 0.0f;
        for (const Vector3& v : pot.mesh->vertices()) {
            const Vector3 w = toWorld.MultiplyPoint3x4(v);
            if (w.y <= band) foot = std::max(foot, std::hypot(w.x - centre.x, w.z - centre.z));
        }
        const float r = std::max(foot, 1.0f) * fSpread;
        transform()->SetPosition({centre.x, lowest + fLift, centre.z});
        transform()->SetLocalScale({r, 1.0f, r});
        fitted_ = pot.mesh.get();
        version_ = pot.mesh->version();
        position_ = centre;
        scale_ = pot.transform()->localScale();
    }

    const Mesh* fitted_ = nullptr;
    uint64_t version_ = 0;
    Vector3 position_, scale_;
};

void ReceiveShadows(SceneObject* o, bool casts) {
    if (!o) return;
    auto* r = o->GetComponent<MeshRenderer>();
    if (!r) return;
    r->castShadows = casts;
    if (r->material()) r->material()->SetFloat("_ReceiveShadows", 1.0f);
}

void MakeFootShadow(Scene& scene, const GardenLook& look, GardenScene& out) {
    if (!out.pot) return;
    Color centre = look.shadowColor;
    centre.a = look.footShadowAlpha;
    Color rim = look.shadowColor;
    rim.a = 0.0f;
    auto mat = std::make_shared<Material>(Shaders::ContactShadow);
    mat->SetName("PotFootShadow");
    mat->SetColor("_Color", {look.shadowColor.r, look.shadowColor.g, look.shadowColor.b, 1.0f});
    SceneObject* o = scene.CreateObject("PotFootShadow");
    o->AddComponent<MeshFilter>(MeshBuilder::Disc(1.0f, 48, centre, rim, 6));
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMaterial(mat);
    r->castShadows = false;
    o->AddComponent<PotFootShadow>()->oPot = Weak<MeshFilter>(out.pot->GetComponent<MeshFilter>());
}

// The water surface is the soil's top, flattened. Its own copy of that mesh carries in each vertex's
// alpha how near it lies to the pot's edge (0 in the middle, 1 at the edge, in the direction it
// lies), which the water shader turns into its rim; made again whenever the pot hands it a new mesh.
class WaterRim : public Component {
protected:
    void LateUpdate() override {
        auto* filter = GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh == own_) return;
        own_ = WithRim(*filter->mesh);
        filter->mesh = own_;
    }

private:
    static std::shared_ptr<Mesh> WithRim(const Mesh& soil) {
        constexpr int kBuckets = 72;
        const std::vector<Vector3>& v = soil.vertices();
        // The surface lies across the mesh's x and y (the water lies flat through its transform).
        Vector3 centre;
        for (const Vector3& p : v) centre += p;
        if (!v.empty()) centre = centre / static_cast<float>(v.size());
        auto bucket = [&](const Vector3& p) {
            const float a = std::atan2(p.y - centre.y, p.x - centre.x);
            return std::clamp(static_cast<int>((a + Mathf::PI) / (2.0f * Mathf::PI) * kBuckets), 0, kBuckets - 1);
        };
        auto reach = [&](const Vector3& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
        std::vector<float> edge(kBuckets, 1e-4f);
        for (const Vector3& p : v) edge[static_cast<size_t>(bucket(p))] = std::max(edge[static_cast<size_t>(bucket(p))], reach(p));
        std::vector<Color32> colours = soil.colors();
        colours.resize(v.size(), Color32(255, 255, 255, 255));
        for (size_t i = 0; i < v.size(); ++i)
            colours[i].a = static_cast<uint8_t>(std::lround(255.0f * std::clamp(reach(v[i]) / edge[static_cast<size_t>(bucket(v[i]))], 0.0f, 1.0f)));
        auto copy = std::make_shared<Mesh>();
        copy->SetVertices(v);
        copy->SetNormals(soil.normals());
        copy->SetUVs(soil.uv());
        copy->SetColors(std::move(colours));
        copy->SetTriangles(soil.triangles());
        copy->SetName(soil.name() + "_Water");
        return copy;
    }

    std::shared_ptr<Mesh> own_;
};

void DressWater(const GardenLook& look, GardenScene& out) {
    auto* r = out.water ? out.water->GetComponent<MeshRenderer>() : nullptr;
    if (!r || !r->material()) return;
    Material& water = *r->material();
    // The background it mirrors: the gradient's top overhead, its lower colour towards the horizon.
    for (const auto& [name, colour] : look.backgroundColours) {
        if (name == "_Gradient1Colour1") water.SetColor("_SkyColour", colour);
        if (name == "_Gradient1Colour2") water.SetColor("_HorizonColour", colour);
    }
    water.SetColor("_RimColour", look.waterRim);
    out.water->AddComponent<WaterRim>();
}

} // namespace

void DressForWind(Material& bark, Material& leafCore, Material& leafCards) {
    bark.SetFloat("_Wind", 1.0f);
    for (Material* m : {&leafCore, &leafCards}) {
        m->SetFloat("_Wind", 1.0f);
        m->SetFloat("_WindFlutter", 1.0f);
    }
}

void AssembleLook(Scene& scene, const GardenLook& look, GardenScene& out) {
    RenderSettings& settings = scene.Service<RenderWorld>().settings;
    settings.shadowStrength = look.treeShadowStrength;
    settings.shadowSoftness = look.treeShadowSoftness;
    settings.windStrength = look.windStrength;
    settings.windX = look.windDirection.x;
    settings.windZ = look.windDirection.z;
    settings.windPace = look.windPace;
    // The ground catches shadows and casts none of its own; the pot does both.
    ReceiveShadows(out.dirt, false);
    ReceiveShadows(out.stand, false);
    ReceiveShadows(out.pot, true);
    if (out.shadow)
        if (auto* r = out.shadow->GetComponent<MeshRenderer>()) r->castShadows = false;
    if (out.water)
        if (auto* r = out.water->GetComponent<MeshRenderer>()) r->castShadows = false;
    MakeFootShadow(scene, look, out);
    DressWater(look, out);
}

} // namespace VerdaneApp
