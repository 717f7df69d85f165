/*
 * Builds a wooden slab as a mesh of unit radius and keeps it fitted under the pot. BuildMesh makes
 * closed rings with MakeRing and joins them with SlabBuilder: cut face on top, bark down the side,
 * cut face below. Fit then measures the pot's vertices in world space and stretches the slab to
 * match, using the component's own margin and extra rather than those of StandStyle. LateUpdate
 * calls Fit again when the pot differs from what was last measured.
 */
#include "decoration/PotStand.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/curves/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace Verdane {

namespace {

using engine::Color;
using engine::Vector3;

struct Ring {
    std::vector<Vector3> points; // closed: the last repeats the first
    Color colour;
};

struct SlabBuilder {
    std::vector<Vector3> v;
    std::vector<engine::Color32> c;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Color col) {
        v.push_back(p);
        c.push_back(engine::Color32::FromColor(col));
        return static_cast<uint32_t>(v.size() - 1);
    }
    // A triangle whose front (Cross(b - a, c - a)) faces along the wanted direction.
    void Triangle(uint32_t a, uint32_t b, uint32_t cc, Vector3 facing) {
        // Callers need not care about winding: the triangle is flipped when its normal points
        // against facing. Slivers of almost no area are dropped, since their normal gives no
        // usable direction.
        Vector3 n = Vector3::Cross(v[b] - v[a], v[cc] - v[a]);
        if (n.SqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(n, facing) >= 0.0f) t.insert(t.end(), {a, b, cc});
        else t.insert(t.end(), {a, cc, b});
    }
    // Joins two rings; facing(p) says which way the band's front looks at p.
    template <class Facing>
    void Band(const Ring& r0, const Ring& r1, Facing facing) {
        // Both rings need the same number of points, as s indexes both; MakeRing gives segments +
        // 1 to each. The repeated last point closes the band, so no wrap-around is needed.
        for (size_t s = 0; s + 1 < r0.points.size(); ++s) {
            uint32_t a = Add(r0.points[s], r0.colour), b = Add(r0.points[s + 1], r0.colour);
            uint32_t d = Add(r1.points[s], r1.colour), e = Add(r1.points[s + 1], r1.colour);
            Vector3 mid = (r0.points[s] + r1.points[s + 1]) * 0.5f;
            Triangle(a, d, b, facing(mid));
            Triangle(b, d, e, facing(mid));
        }
    }
    void Fan(Vector3 centre, const Ring& r, Color middle, Vector3 facing) {
        for (size_t s = 0; s + 1 < r.points.size(); ++s) {
            uint32_t m = Add(centre, middle);
            Triangle(m, Add(r.points[s], r.colour), Add(r.points[s + 1], r.colour), facing);
        }
    }
};

float Edge(const StandStyle& st, float angle) {
    float r = 1.0f;
    // Lobe counts are whole numbers, so the edge meets itself after a full turn. The default
    // amplitudes add up to 0.063, which keeps the factor between 0.937 and 1.063.
    for (const StandStyle::Lobe& l : st.edge) r += l.amplitude * std::sin(static_cast<float>(l.count) * angle + l.phase);
    return r;
}

// A ring at a fraction of the edge; wobble bends growth rings a little, ridge furrows the bark.
Ring MakeRing(const StandStyle& st, float fraction, float y, Color colour, float wobble, float ridge, float seed) {
    Ring ring{{}, colour};
    for (int s = 0; s <= st.segments; ++s) {
        // The last step wraps to k = 0 and repeats the first point exactly, with no rounding from
        // a full turn.
        const int k = s % st.segments;
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(st.segments);
        float r = Edge(st, a) * fraction * (1.0f + wobble * std::sin(2.0f * a + seed) + wobble * 0.5f * std::sin(5.0f * a + seed * 2.3f));
        if (ridge != 0.0f) r *= 1.0f + ((k % 2 == 0) ? ridge : -ridge);
        ring.points.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
    return ring;
}

// A cut face of the trunk at height y, its edge at a fraction of the slab's: heartwood, growth rings
// alternating early and late wood, then sapwood. Returns its outer ring.
Ring CutFace(SlabBuilder& b, const StandStyle& st, float y, float edge, Color tint, Vector3 facing) {
    auto shade = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f}; };
    std::vector<Ring> rings;
    for (int k = 1; k <= st.rings; ++k) {
        // The power below 1 spaces the rings slightly wider near the heart: of nine rings the
        // first lies at about 0.125 and the last at 0.9. Wobble can push that last one to at most
        // 0.9 x 1.0375 = 0.934, still inside the sapwood ring at 0.935.
        const float f = 0.9f * std::pow(static_cast<float>(k) / static_cast<float>(st.rings), 0.9f);
        rings.push_back(MakeRing(st, f * edge, y, shade(k % 2 ? st.lateWood : st.earlyWood), 0.025f, 0.0f, 1.7f * k));
    }
    rings.push_back(MakeRing(st, 0.935f * edge, y, shade(st.sapWood), 0.0f, 0.0f, 0.0f));
    b.Fan({0.0f, y, 0.0f}, rings.front(), shade(st.heart), facing);
    for (size_t i = 0; i + 1 < rings.size(); ++i) b.Band(rings[i], rings[i + 1], [&](Vector3) { return facing; });
    return rings.back();
}

} // namespace

StandStyle StandStyle::FromJson(const nlohmann::json& j) {
    StandStyle s;
    if (!j.is_object()) return s;
    s.thickness = j.value("thickness", s.thickness);
    s.margin = j.value("margin", s.margin);
    s.extra = j.value("extra", s.extra);
    // MakeRing divides by segments and CutFace by rings, so both need a floor above zero.
    s.segments = std::max(8, j.value("segments", s.segments));
    s.rings = std::max(1, j.value("rings", s.rings));
    if (auto e = j.find("edge"); e != j.end() && e->is_array()) {
        // A given edge replaces the default lobes as a whole, and an empty array makes a round
        // slab. Entries that are not three numbers are skipped.
        s.edge.clear();
        for (const auto& l : *e)
            if (l.is_array() && l.size() == 3 && l[0].is_number() && l[1].is_number() && l[2].is_number())
                s.edge.push_back({l[0].get<int>(), l[1].get<float>(), l[2].get<float>()});
    }
    const nlohmann::json& c = j.value("colours", nlohmann::json::object());
    for (auto [key, colour] : {std::pair{"earlyWood", &s.earlyWood}, std::pair{"lateWood", &s.lateWood},
                               std::pair{"heart", &s.heart}, std::pair{"sapWood", &s.sapWood}, std::pair{"bark", &s.bark},
                               std::pair{"barkDark", &s.barkDark}})
        if (c.contains(key)) *colour = engine::ColorFromJsonOr(c[key], *colour);
    return s;
}

std::shared_ptr<engine::Mesh> PotStand::BuildMesh(const StandStyle& st) {
    SlabBuilder b;
    const float h = st.thickness;
    const Ring topFace = CutFace(b, st, 0.0f, 1.0f, Color::white(), Vector3::up());
    // Bark round the edge: seen from above as a dark rim, rounded over, furrowed down the side and
    // tucked under to the cut face below, so from a low view the slab still reads as wood.
    const Ring barkTop = MakeRing(st, 0.965f, 0.0f, st.bark, 0.0f, 0.0f, 0.0f);
    b.Band(topFace, barkTop, [](Vector3) { return Vector3::up(); });
    // Heights run down from the top at 0. The first drop of 1.8 is fixed while the others scale
    // with the thickness: at 22 they lie at -8.36, -15.84 and -22.
    std::vector<Ring> side{barkTop,
                           MakeRing(st, 1.0f, -1.8f, st.bark, 0.0f, 0.004f, 0.0f),
                           MakeRing(st, 1.012f, -h * 0.38f, st.barkDark, 0.0f, 0.008f, 0.0f),
                           MakeRing(st, 1.005f, -h * 0.72f, st.bark, 0.0f, 0.008f, 0.0f),
                           MakeRing(st, 0.975f, -h, st.barkDark, 0.0f, 0.004f, 0.0f)};
    auto outward = [](Vector3 p) { return Vector3{p.x, 0.0f, p.z}; };
    for (size_t i = 0; i + 1 < side.size(); ++i) b.Band(side[i], side[i + 1], outward);
    Ring underBark = MakeRing(st, 0.94f, -h, st.barkDark, 0.0f, 0.0f, 0.0f);
    b.Band(side.back(), underBark, [](Vector3) { return Vector3::down(); });
    // The lower face is drawn in to 0.97, so its sapwood ring ends at about 0.907 and the last
    // band closes the gap out to the bark at 0.94.
    const Ring bottomFace = CutFace(b, st, -h, 0.97f, Color::white(), Vector3::down());
    b.Band(bottomFace, underBark, [](Vector3) { return Vector3::down(); });

    auto smooth = std::make_shared<engine::Mesh>();
    smooth->SetVertices(std::move(b.v));
    smooth->SetColors(std::move(b.c));
    smooth->SetTriangles(std::move(b.t));
    return engine::MeshBuilder::Faceted(*smooth);
}

void PotStand::Fit() {
    engine::MeshFilter* pot = oPot.Get();
    // Returning before the fitted values are recorded means an empty mesh is tried again on the
    // next LateUpdate.
    if (!pot || !pot->mesh || pot->mesh->vertexCount() == 0) return;
    const engine::Matrix4x4 toWorld = pot->transform()->localToWorldMatrix();
    const Vector3 centre = pot->transform()->position();
    float lowest = 1e30f, reach = 0.0f;
    for (const Vector3& v : pot->mesh->vertices()) {
        const Vector3 w = toWorld.MultiplyPoint3x4(v);
        lowest = std::min(lowest, w.y);
        reach = std::max(reach, std::hypot(w.x - centre.x, w.z - centre.z));
    }
    // With the default margin and extra, a reach of 50 gives 50 x 1.18 + 14 = 73. It can serve
    // directly as the x and z scale because the slab has unit radius; y stays 1 to keep the
    // thickness.
    const float radius = reach * fMargin + fExtra;
    transform()->SetPosition({centre.x, lowest, centre.z});
    transform()->SetLocalScale({radius, 1.0f, radius});
    oFittedMesh = pot->mesh.get();
    iFittedVersion = pot->mesh->version();
    vFittedPosition = centre;
    vFittedScale = pot->transform()->localScale();
}

void PotStand::LateUpdate() {
    engine::MeshFilter* pot = oPot.Get();
    if (!pot || !pot->mesh) return;
    // Fit visits every vertex of the pot, so it is skipped while nothing here has changed. The
    // version catches a mesh edited in place, where the pointer stays the same.
    if (pot->mesh.get() == oFittedMesh && pot->mesh->version() == iFittedVersion &&
        pot->transform()->position() == vFittedPosition && pot->transform()->localScale() == vFittedScale)
        return;
    Fit();
}

} // namespace Verdane
