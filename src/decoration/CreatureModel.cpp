/*
 * Describes a creature as a tree of jointed parts plus animation states, and turns that into scene
 * objects, an animator setup or one still mesh. Parts come first, because pieces and tracks refer
 * to them by index. Pieces are kept in their part's own space, so moving a part carries its shape
 * and its children along. The animator's tracks find the built objects by the same names and
 * parent links that Build uses, so both must come from one description.
 */
#include "decoration/CreatureModel.h"

#include <algorithm>
#include <cmath>

#include "decoration/PotMeshBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

namespace {

std::shared_ptr<engine::Mesh> Lathe(std::vector<Vector2> profile, int segments) {
    engine::LatheOptions o;
    o.segments = segments;
    return engine::MeshBuilder::Lathe(profile, o);
}

} // namespace

// Returns the index that later calls use. A parent must already have been added, otherwise the
// part hangs from the root; parents therefore come before their children, which Build and the
// walks up the tree depend on.
int CreatureModel::Part(const std::string& name, int parent, Vector3 position, Vector3 euler) {
    parts_.push_back({name, parent < static_cast<int>(parts_.size()) ? parent : -1, position, euler, {}});
    return static_cast<int>(parts_.size()) - 1;
}

// Placement and colour are baked into the vertices, which lets differently coloured pieces share
// one material. The mesh passed in is altered, so it must not serve another piece.
void CreatureModel::AddPiece(int part, std::shared_ptr<engine::Mesh> mesh, const Matrix4x4& placement, Color colour) {
    if (part < 0 || part >= static_cast<int>(parts_.size())) return;
    engine::MeshBuilder::Transform(*mesh, placement);
    mesh->SetColors(std::vector<engine::Color32>(mesh->vertexCount(), engine::Color32::FromColor(colour)));
    parts_[static_cast<size_t>(part)].pieces.emplace_back(std::move(mesh), Matrix4x4::identity());
}

// A unit sphere is scaled by the radii, then turned, then moved to the centre.
void CreatureModel::Ellipsoid(int part, Vector3 centre, Vector3 radii, Color colour, Vector3 euler, int rings, int segments) {
    AddPiece(part, engine::MeshBuilder::Sphere(1.0f, rings, segments),
             Matrix4x4::TRS(centre, engine::Quaternion::Euler(euler), radii), colour);
}

void CreatureModel::Limb(int part, Vector3 from, Vector3 to, float r0, float r1, Color colour, int segments) {
    const float length = (to - from).Magnitude();
    // Coinciding ends give no direction to place the limb along.
    if (length <= 1e-6f) return;
    // The profile holds radius and height pairs, with a blunt tip beyond each end. For r0 0.1, r1
    // 0.05 and length 1 it runs from -0.06 to 1.03.
    auto mesh = Lathe({{0.0f, -r0 * 0.6f}, {r0, 0.0f}, {r1, length}, {0.0f, length + r1 * 0.6f}}, segments);
    AddPiece(part, mesh, PotMeshBuilder::PlaceAlong(from, to - from), colour);
}

void CreatureModel::Cone(int part, Vector3 base, Vector3 tip, float radius, Color colour, int segments) {
    const float length = (tip - base).Magnitude();
    if (length <= 1e-6f) return;
    AddPiece(part, Lathe({{0.0f, 0.0f}, {radius, 0.0f}, {0.0f, length}}, segments),
             PotMeshBuilder::PlaceAlong(base, tip - base), colour);
}

// Fills a flat outline with a fan of triangles around the average of its points. This covers the
// shape properly only if each edge can be seen from that centre, as in a convex outline.
void CreatureModel::Blade(int part, const std::vector<Vector2>& outline, const Matrix4x4& placement, Color colour) {
    if (outline.size() < 3) return;
    Vector2 c;
    for (Vector2 p : outline) c = c + p;
    c = c * (1.0f / static_cast<float>(outline.size()));
    std::vector<Vector3> v{{c.x, 0.0f, c.y}};
    std::vector<uint32_t> t;
    for (size_t i = 0; i < outline.size(); ++i) {
        v.push_back({outline[i].x, 0.0f, outline[i].y});
        // Vertex 0 is the centre, so corners count from 1 and the last one joins back to the
        // first: with 4 corners the final triangle is 0, 1, 4.
        const uint32_t a = static_cast<uint32_t>(i + 1), b = static_cast<uint32_t>((i + 1) % outline.size() + 1);
        t.insert(t.end(), {0, b, a});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::vector<Vector3>(outline.size() + 1, Vector3::up()));
    mesh->SetTriangles(std::move(t));
    AddPiece(part, mesh, placement, colour);
}

// Takes the eye on the +x side and mirrors it across x = 0, so the part should be symmetric about
// that plane.
void CreatureModel::Eyes(int part, Vector3 right, float radius) {
    const Color dark{0.07f, 0.06f, 0.06f, 1.0f}, glint{1.0f, 1.0f, 0.97f, 1.0f};
    for (float side : {1.0f, -1.0f}) {
        const Vector3 at{right.x * side, right.y, right.z};
        Ellipsoid(part, at, {radius, radius, radius}, dark, {}, 4, 8);
        // The glint's centre lies about 0.87 radii from the eye's centre and its own radius is
        // 0.3, so it stands out by about 0.17 radii instead of being buried.
        Ellipsoid(part, at + Vector3{side * radius * 0.25f, radius * 0.45f, radius * 0.7f}, Vector3::one() * (radius * 0.3f),
                  glint, {}, 3, 6);
    }
}

CreatureModel::StateData& CreatureModel::State(const std::string& name) {
    for (StateData& s : states_)
        if (s.name == name) return s;
    // An unknown name falls back to the first state, so the list must not be empty.
    return states_.front();
}

void CreatureModel::Animate(const std::string& state, int part, AnimatedProperty property, AnimationCurve curve) {
    if (part < 0 || part >= static_cast<int>(parts_.size())) return;
    StateData& s = State(state);
    s.tracks.push_back({Path(part), property, std::move(curve)});
    // The index is kept beside the track's path, because SetUpAnimator needs it to look up rest
    // values.
    s.moved.emplace_back(part, property);
}

void CreatureModel::SetLength(const std::string& state, float seconds) { State(state).length = std::max(0.05f, seconds); }

// Samples a sine at nine keys with its exact slopes. The last key repeats the first one period
// later, so the loop has no seam. Phase counts in cycles: 0.25 starts at the crest. The period
// must not be 0, as it divides.
AnimationCurve CreatureModel::Wave(float period, float rest, float amplitude, float phase) {
    std::vector<engine::Keyframe> keys;
    const float w = 2.0f * engine::Mathf::PI / period;
    for (int k = 0; k <= 8; ++k) {
        const float t = period * static_cast<float>(k) / 8.0f;
        const float a = w * t + 2.0f * engine::Mathf::PI * phase;
        const float slope = amplitude * w * std::cos(a);
        keys.emplace_back(t, rest + amplitude * std::sin(a), slope, slope);
    }
    AnimationCurve c(std::move(keys));
    c.preWrapMode = c.postWrapMode = engine::WrapMode::Loop;
    return c;
}

// Inner keys take the slope between their neighbours and the end keys are flat, so motions start
// and stop gently. For (0,0), (1,2), (4,3) the middle slope is 3 / 4 = 0.75.
AnimationCurve CreatureModel::Keys(const std::vector<std::pair<float, float>>& points) {
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < points.size()) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i + 1];
            // Neighbours at the same time would divide by zero, so such a key is flat.
            slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
        }
        keys.emplace_back(points[i].first, points[i].second, slope, slope);
    }
    return AnimationCurve(std::move(keys));
}

// Walks up from the part, putting each parent's name in front, as in "Body/Neck/Head". The root
// object's name is left out, so paths are relative to the object Build returns.
std::string CreatureModel::Path(int part) const {
    std::string path;
    for (int p = part; p >= 0; p = parts_[static_cast<size_t>(p)].parent)
        path = path.empty() ? parts_[static_cast<size_t>(p)].name : parts_[static_cast<size_t>(p)].name + "/" + path;
    return path;
}

std::shared_ptr<engine::Mesh> CreatureModel::PartMesh(const PartData& part) const {
    std::vector<std::pair<const engine::Mesh*, Matrix4x4>> pieces;
    for (const auto& [mesh, m] : part.pieces) pieces.emplace_back(mesh.get(), m);
    return engine::MeshBuilder::Faceted(*engine::MeshBuilder::Merge(pieces));
}

engine::SceneObject* CreatureModel::Build(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                                          const std::shared_ptr<engine::Material>& material) const {
    engine::SceneObject* root = scene.CreateObject(name, parent);
    // Meshes are made once and shared by each creature built from this model. Only a changed part
    // count rebuilds them, so all pieces must be added before the first Build.
    if (builtMeshes_.size() != parts_.size()) {
        builtMeshes_.clear();
        // Parts without pieces hold a null, which keeps mesh and part indices aligned.
        for (const PartData& p : parts_) builtMeshes_.push_back(p.pieces.empty() ? nullptr : PartMesh(p));
    }
    std::vector<engine::SceneObject*> made;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const PartData& p = parts_[i];
        // The parent's object already exists here, because its index is lower than the child's.
        engine::Transform* up = p.parent >= 0 ? made[static_cast<size_t>(p.parent)]->transform() : root->transform();
        engine::SceneObject* o = scene.CreateObject(p.name, up);
        o->transform()->SetLocalPosition(p.position);
        o->transform()->SetLocalEulerAngles(p.euler);
        if (!p.pieces.empty()) {
            o->AddComponent<engine::MeshFilter>(builtMeshes_[i]);
            o->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
        }
        made.push_back(o);
    }
    return root;
}

float CreatureModel::RestValue(int part, AnimatedProperty property) const {
    const PartData& p = parts_[static_cast<size_t>(part)];
    switch (property) {
    case AnimatedProperty::PositionX: return p.position.x;
    case AnimatedProperty::PositionY: return p.position.y;
    case AnimatedProperty::PositionZ: return p.position.z;
    case AnimatedProperty::EulerX: return p.euler.x;
    case AnimatedProperty::EulerY: return p.euler.y;
    case AnimatedProperty::EulerZ: return p.euler.z;
    // Build sets no scale, so properties other than position and angles rest at 1.
    default: return 1.0f;
    }
}

void CreatureModel::SetUpAnimator(engine::Animator& animator) const {
    // Collects each part and property pair that some state moves. States that don't move a pair
    // get a constant track at its rest value: if only the walk swings a leg, the idle then puts
    // that leg back itself.
    std::vector<std::pair<int, AnimatedProperty>> all;
    for (const StateData& s : states_)
        for (const auto& m : s.moved)
            if (std::find(all.begin(), all.end(), m) == all.end()) all.push_back(m);
    animator.states.clear();
    for (const StateData& s : states_) {
        const bool loops = s.name == kIdle || s.name == kWalk;
        // States that don't loop name idle as their successor. After a one-shot, CreatureAnimation
        // returns to walking from there if that is still wanted.
        engine::AnimatorState state{s.name, s.length, loops, loops ? "" : kIdle, s.tracks};
        for (const auto& m : all)
            if (std::find(s.moved.begin(), s.moved.end(), m) == s.moved.end())
                state.tracks.push_back({Path(m.first), m.second, AnimationCurve::Constant(0.0f, s.length, RestValue(m.first, m.second))});
        animator.states.push_back(std::move(state));
    }
    animator.transitions = {{"", kIdle, kIdle}, {"", kWalk, kWalk}, {"", kSpecial, kSpecial}, {kIdle, kLookAround, kLookAround}};
    animator.defaultState = kIdle;
}

Matrix4x4 CreatureModel::RestToRoot(int part) const {
    Matrix4x4 m = Matrix4x4::identity();
    for (int p = part; p >= 0; p = parts_[static_cast<size_t>(p)].parent) {
        const PartData& d = parts_[static_cast<size_t>(p)];
        // Each parent's matrix goes on the left, so the part's own offset applies first. Without
        // rotation, a head 1 above a body that is 2 above the root ends at height 3.
        m = Matrix4x4::TRS(d.position, engine::Quaternion::Euler(d.euler), Vector3::one()) * m;
    }
    return m;
}

std::shared_ptr<engine::Mesh> CreatureModel::RestMesh() const {
    // Owns the part meshes until the merge is done, since the merge list holds only raw pointers.
    std::vector<std::shared_ptr<engine::Mesh>> keep;
    std::vector<std::pair<const engine::Mesh*, Matrix4x4>> all;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].pieces.empty()) continue;
        keep.push_back(PartMesh(parts_[i]));
        all.emplace_back(keep.back().get(), RestToRoot(static_cast<int>(i)));
    }
    return engine::MeshBuilder::Merge(all);
}

} // namespace Verdane
