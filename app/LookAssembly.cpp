#include "LookAssembly.h"

#include <algorithm>
#include <cmath>

#include "GardenLook.h"
#include "engine/render/Material.h"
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
