/*
 * Builds the weed templates in code. FromJson turns the settings into kinds, BuildTuftMesh lets
 * the routine for a kind's shape fill a TuftBuilder, and Register adds one factory per kind to the
 * resources. The factory later assembles a root with tag, collider, WeedGrowth and animator over a
 * child that shows the mesh. The animation drives only that child, which leaves the root's
 * transform free for the position and size WeedSpawning sets. Weeds of a kind share one mesh, but
 * each gets its own clone of the material.
 */
#include "care/WeedTemplates.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "care/WeedGrowth.h"
#include "engine/curves/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane::WeedTemplates {

namespace {

using engine::Color;
using engine::Vector3;

// Collects the triangles of one tuft; every part is a strip from a spine with a width profile.
struct TuftBuilder {
    // The first three lists run in parallel, one entry per vertex, and grow only through Add; t
    // holds indices into them, three per triangle.
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<engine::Color32> c;
    std::vector<uint32_t> t;

    void Add(Vector3 p, Vector3 normal, Color col) {
        v.push_back(p);
        n.push_back(normal);
        c.push_back(engine::Color32::FromColor(col));
    }

    // A strip along spine(s) for s in [0, 1], of half width width(s) across side, coloured from
    // base to tip.
    template <class Spine, class Width>
    void Strip(Spine spine, Width width, Vector3 side, Color base, Color tip, int segments = 5) {
        // Parts are appended to shared lists, so this strip's indices must start after the
        // vertices already there.
        uint32_t first = static_cast<uint32_t>(v.size());
        for (int i = 0; i <= segments; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(segments);
            Vector3 p = spine(s);
            // The direction comes from two nearby points on the spine. The clamps keep them within
            // 0 to 1, so at the ends it is measured from one side only.
            Vector3 along = (spine(std::min(1.0f, s + 0.05f)) - spine(std::max(0.0f, s - 0.05f))).Normalized();
            Vector3 normal = Vector3::Cross(side, along).Normalized();
            Color col = Color::Lerp(base, tip, s);
            Add(p - side * width(s), normal, col);
            Add(p + side * width(s), normal, col);
        }
        for (int i = 0; i < segments; ++i) {
            // Each step along the spine added two vertices, one per edge. With first at 0, segment
            // 1 starts at 2 and gives the triangles 2, 3, 5 and 2, 5, 4.
            uint32_t a = first + 2 * i;
            t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }

    // A curved part rising from base towards yaw, tilted lean degrees from upright, sagging at its end.
    void Blade(Vector3 base, float yawDeg, float leanDeg, float length, float width, float sag, Color c0, Color c1,
               bool jagged = false) {
        // Yaw 0 points along x and yaw 90 along z. The side vector below is horizontal and at
        // right angles to this.
        Vector3 out{std::cos(yawDeg * engine::Mathf::Deg2Rad), 0.0f, std::sin(yawDeg * engine::Mathf::Deg2Rad)};
        float lean = leanDeg * engine::Mathf::Deg2Rad;
        Vector3 side = Vector3::Cross(Vector3::up(), out).Normalized();
        auto spine = [=](float s) {
            float l = length * s;
            // Sag grows with the square of s: halfway up the blade has dropped a quarter of it, at
            // the tip all of it.
            return base + out * (std::sin(lean) * l) + Vector3::up() * (std::cos(lean) * l - sag * s * s);
        };
        auto profile = [=](float s) {
            float w = width * (1.0f - s * s);
            // Every second tenth of the length is narrowed to 0.6, which makes the teeth.
            if (jagged) w *= (static_cast<int>(s * 10.0f) % 2 == 0) ? 1.0f : 0.6f;
            // The taper reaches 0 at the tip; the minimum keeps the last triangles from
            // collapsing.
            return std::max(0.02f, w);
        };
        // Teeth need 10 segments. Five would sample s at 0, 0.2, 0.4 and so on, all in even
        // tenths, and the narrow parts would never show.
        Strip(spine, profile, side, c0, c1, jagged ? 10 : 5);
    }

    // A flat oval leaf around its midrib.
    void Leaf(Vector3 base, float yawDeg, float leanDeg, float length, float width, Color c0, Color c1) {
        Vector3 out{std::cos(yawDeg * engine::Mathf::Deg2Rad), 0.0f, std::sin(yawDeg * engine::Mathf::Deg2Rad)};
        float lean = leanDeg * engine::Mathf::Deg2Rad;
        Vector3 dir = out * std::sin(lean) + Vector3::up() * std::cos(lean);
        Vector3 side = Vector3::Cross(Vector3::up(), out).Normalized();
        auto spine = [=](float s) { return base + dir * (length * s); };
        // Narrow at both ends and widest in the middle; the 6 segments place a pair of vertices
        // exactly at s = 0.5.
        auto profile = [=](float s) { return std::max(0.02f, width * std::sin(engine::Mathf::PI * s)); };
        Strip(spine, profile, side, c0, c1, 6);
    }

    // Moves the lists into the mesh, so the builder is finished after this call.
    std::shared_ptr<engine::Mesh> Finish() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetColors(std::move(c));
        mesh->SetTriangles(std::move(t));
        return mesh;
    }
};

void Blades(TuftBuilder& b, const WeedKind& k, engine::Random& rng) {
    for (int i = 0; i < k.count; ++i) {
        // Blades are spread evenly and then jittered: with a count of 6 they stand 60 degrees
        // apart, each off by up to 15.
        float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(k.count) + rng.Range(-15.0f, 15.0f);
        float len = k.length * rng.Range(0.6f, 1.1f);
        b.Blade({rng.Range(-0.4f, 0.4f), 0.0f, rng.Range(-0.4f, 0.4f)}, yaw, k.lean * rng.Range(0.4f, 1.2f), len,
                k.width, len * 0.25f, k.baseColor, k.tipColor);
    }
}

void Trefoils(TuftBuilder& b, const WeedKind& k, engine::Random& rng) {
    for (int i = 0; i < k.count; ++i) {
        float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(k.count) + rng.Range(-20.0f, 20.0f);
        float len = k.length * rng.Range(0.7f, 1.1f);
        float lean = k.lean * rng.Range(0.5f, 1.0f) * engine::Mathf::Deg2Rad;
        Vector3 out{std::cos(yaw * engine::Mathf::Deg2Rad), 0.0f, std::sin(yaw * engine::Mathf::Deg2Rad)};
        b.Blade({}, yaw, k.lean, len, 0.12f, 0.0f, k.baseColor, k.baseColor);
        Vector3 top = out * (std::sin(lean) * len) + Vector3::up() * (std::cos(lean) * len);
        // Three leaves 120 degrees apart, leaning 80 degrees from upright and so nearly flat.
        for (int leaf = 0; leaf < 3; ++leaf)
            b.Leaf(top, yaw + 120.0f * static_cast<float>(leaf), 80.0f, k.width, k.width * 0.55f, k.baseColor,
                   k.tipColor);
    }
}

void Rosette(TuftBuilder& b, const WeedKind& k, engine::Random& rng) {
    for (int i = 0; i < k.count; ++i) {
        float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(k.count) + rng.Range(-10.0f, 10.0f);
        float len = k.length * rng.Range(0.75f, 1.1f);
        b.Blade({}, yaw, k.lean * rng.Range(0.85f, 1.1f), len, k.width, len * 0.1f, k.baseColor, k.tipColor, true);
    }
    // One flower on a stalk above the leaves.
    float stalk = k.length * 0.9f;
    b.Blade({}, rng.Range(0.0f, 360.0f), 8.0f, stalk, 0.12f, 0.0f, k.baseColor, k.baseColor);
    Vector3 head{0.0f, stalk * std::cos(8.0f * engine::Mathf::Deg2Rad) - 0.05f, 0.0f};
    // Ten petals at steps of 36 degrees close the circle.
    for (int petal = 0; petal < 10; ++petal)
        b.Leaf(head, 36.0f * static_cast<float>(petal), 70.0f, k.width * 0.8f, k.width * 0.3f, k.flowerColor,
               k.flowerColor);
}

void Fronds(TuftBuilder& b, const WeedKind& k, engine::Random& rng) {
    for (int i = 0; i < k.count; ++i) {
        float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(k.count) + rng.Range(-15.0f, 15.0f);
        float len = k.length * rng.Range(0.7f, 1.05f);
        float lean = k.lean * rng.Range(0.8f, 1.2f);
        float sag = len * 0.35f;
        b.Blade({}, yaw, lean, len, 0.1f, sag, k.baseColor, k.baseColor);
        Vector3 out{std::cos(yaw * engine::Mathf::Deg2Rad), 0.0f, std::sin(yaw * engine::Mathf::Deg2Rad)};
        float l = lean * engine::Mathf::Deg2Rad;
        for (int pair = 1; pair <= 6; ++pair) {
            // The six pairs sit at 1/7 to 6/7 of the stem, leaving its base and tip bare.
            float s = static_cast<float>(pair) / 7.0f;
            // This repeats the spine formula of Blade with the same lean, length and sag. The two
            // must change together, or the leaflets come off the stem.
            Vector3 at = out * (std::sin(l) * len * s) + Vector3::up() * (std::cos(l) * len * s - sag * s * s);
            // Leaflets shorten towards the tip: the factor is 0.9 at the first pair and 0.4 at the
            // last.
            float leaflet = k.width * 2.0f * (1.0f - s * 0.7f);
            b.Leaf(at, yaw + 80.0f, 70.0f, leaflet, k.width * 0.35f, k.baseColor, k.tipColor);
            b.Leaf(at, yaw - 80.0f, 70.0f, leaflet, k.width * 0.35f, k.baseColor, k.tipColor);
        }
    }
}

// A missing key and a value that is not a number both give the fallback.
float Num(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Starts from a default WeedKind and replaces only what the JSON supplies, so a partial entry is
// still a complete kind.
WeedKind KindFromJson(const nlohmann::json& j) {
    WeedKind k;
    if (auto it = j.find("type"); it != j.end() && it->is_string()) k.type = it->get<std::string>();
    if (auto it = j.find("shape"); it != j.end() && it->is_string()) k.shape = it->get<std::string>();
    // Read as a float and cut to a whole number: 6.9 becomes 6.
    k.count = static_cast<int>(Num(j, "count", static_cast<float>(k.count)));
    k.length = Num(j, "length", k.length);
    k.width = Num(j, "width", k.width);
    k.lean = Num(j, "lean", k.lean);
    if (j.contains("baseColor")) k.baseColor = engine::ColorFromJsonOr(j["baseColor"], k.baseColor);
    if (j.contains("tipColor")) k.tipColor = engine::ColorFromJsonOr(j["tipColor"], k.tipColor);
    if (j.contains("flowerColor")) k.flowerColor = engine::ColorFromJsonOr(j["flowerColor"], k.flowerColor);
    k.fMaxScale = Num(j, "fMaxScale", k.fMaxScale);
    k.fTimeToMaxScale = Num(j, "fTimeToMaxScale", k.fTimeToMaxScale);
    return k;
}

std::shared_ptr<engine::Material> WeedMaterial() {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetColor(Color::white());
    m->SetFloat("_VertexColor", 1.0f);
    m->SetFloat("_Selected", 0.0f);
    m->cull = engine::CullMode::Off; // thin leaves are seen from both sides
    return m;
}

} // namespace

// Anything but an object yields the default settings, and entries of "kinds" that are not objects
// are skipped.
WeedSettings FromJson(const nlohmann::json& a_oWeeds) {
    WeedSettings s;
    if (!a_oWeeds.is_object()) return s;
    s.fGrowSeconds = Num(a_oWeeds, "fGrowSeconds", s.fGrowSeconds);
    s.fColliderRadius = Num(a_oWeeds, "fColliderRadius", s.fColliderRadius);
    if (auto it = a_oWeeds.find("kinds"); it != a_oWeeds.end() && it->is_array())
        for (const auto& k : *it)
            if (k.is_object()) s.kinds.push_back(KindFromJson(k));
    return s;
}

// The random numbers come only from the seed, so a given kind and seed build the same tuft each
// time. A shape name that matches none of the three gets plain blades.
std::shared_ptr<engine::Mesh> BuildTuftMesh(const WeedKind& a_oKind, unsigned a_iSeed) {
    engine::Random rng(a_iSeed);
    TuftBuilder b;
    if (a_oKind.shape == "trefoil")
        Trefoils(b, a_oKind, rng);
    else if (a_oKind.shape == "rosette")
        Rosette(b, a_oKind, rng);
    else if (a_oKind.shape == "fronds")
        Fronds(b, a_oKind, rng);
    else
        Blades(b, a_oKind, rng);
    return b.Finish();
}

void SetUpAnimator(engine::Animator& a_oAnimator, float a_fGrowSeconds) {
    using engine::AnimatedProperty;
    using engine::AnimationCurve;
    // The minimum keeps the three keys of the growth curve at separate times even for 0 or a
    // negative setting. With 4 seconds the tuft peaks at 1.08 after 3 and settles at 1 after 4.
    const float g = std::max(0.01f, a_fGrowSeconds);
    // Sprouts, overshoots a little and settles.
    AnimationCurve grow({{0.0f, 0.0f, 0.0f, 0.0f}, {g * 0.75f, 1.08f, 0.0f, 0.0f}, {g, 1.0f, 0.0f, 0.0f}});
    // This curve and the next end on the value they began with and last as long as the Pulled
    // state, so its loop has no jump.
    AnimationCurve stretch({{0.0f, 1.0f}, {0.2f, 1.25f}, {0.4f, 1.0f}});
    AnimationCurve wiggle({{0.0f, 0.0f}, {0.1f, 6.0f}, {0.3f, -6.0f}, {0.4f, 0.0f}});
    // Idle holds scale 1 and angle 0 through constant curves, which bring a tuft released in the
    // middle of a pull back to its rest pose.
    a_oAnimator.states = {
        {"Grow", g, false, "Idle", {{kTuftName, AnimatedProperty::UniformScale, grow}}},
        {"Idle", 1.0f, true, "",
         {{kTuftName, AnimatedProperty::UniformScale, AnimationCurve::Constant(0.0f, 1.0f, 1.0f)},
          {kTuftName, AnimatedProperty::EulerZ, AnimationCurve::Constant(0.0f, 1.0f, 0.0f)}}},
        {"Pulled", 0.4f, true, "",
         {{kTuftName, AnimatedProperty::ScaleY, stretch}, {kTuftName, AnimatedProperty::EulerZ, wiggle}}},
    };
    // These trigger names are a contract with the callers of WeedGrowth::SetTrigger; LoadWeed
    // fires "SkipGrowth" by name.
    a_oAnimator.transitions = {{"Grow", "SkipGrowth", "Idle"}, {"", "Pull", "Pulled"}, {"Pulled", "Release", "Idle"}};
    a_oAnimator.defaultState = "Grow";
}

void Register(engine::Resources& a_oResources, const WeedSettings& a_oSettings) {
    std::vector<WeedKind> kinds = a_oSettings.kinds;
    // Settings without kinds still register one template, built from the default kind.
    if (kinds.empty()) kinds.push_back(WeedKind{});
    auto material = WeedMaterial();
    unsigned seed = 17;
    for (const WeedKind& kind : kinds) {
        // The seed follows the position in the list, 17 for the first kind and 18 for the second,
        // so reordering kinds changes their tufts.
        std::shared_ptr<engine::Mesh> mesh = BuildTuftMesh(kind, seed++);
        const float radius = a_oSettings.fColliderRadius;
        const float grow = a_oSettings.fGrowSeconds;
        // The name carries the same prefix that WeedSpawning::TypeName removes to get the weed
        // type. The factory captures by value because it runs after this loop's variables are
        // gone, and its shared pointers keep the mesh and material alive.
        a_oResources.AddTemplate(std::string(kFolder) + "/Weed_" + kind.type,
                                 [=](engine::Scene& scene, engine::Transform* parent) {
            engine::SceneObject* root = scene.CreateObject("Weed_" + kind.type, parent);
            root->SetTag("Weed");
            // A separate child, because the growth animation writes scale and would otherwise
            // overwrite the size SpawnWeed gives the root.
            engine::SceneObject* tuft = scene.CreateObject(kTuftName, root->transform());
            tuft->AddComponent<engine::MeshFilter>(mesh);
            // With a clone per weed, a value such as "_Selected" can be set on one without
            // changing the rest.
            tuft->AddComponent<engine::MeshRenderer>()->SetMaterial(material->Clone());
            auto* collider = root->AddComponent<engine::SphereCollider>();
            collider->radius = radius;
            // Raised by 0.6 of the radius, so most of the sphere is above the soil: a radius of 2
            // reaches from -0.8 to 3.2.
            collider->center = {0.0f, radius * 0.6f, 0.0f};
            root->AddComponent<WeedGrowth>(kind.fMaxScale, kind.fTimeToMaxScale);
            auto* animator = root->AddComponent<engine::Animator>();
            // The states have to be in place before Play can find "Grow".
            SetUpAnimator(*animator, grow);
            animator->Play("Grow"); // a new weed starts as a sprout, not for one frame full grown
            return root;
        });
    }
}

} // namespace Verdane::WeedTemplates
