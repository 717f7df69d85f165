/*
 * Builds leaf-cluster geometry from numeric descriptions. A shape spec is first laid out as a list
 * of lobes, and that list then feeds the core mesh, the cards scattered over it and the hit
 * spheres, so callers should hand the same list to all three. Layout choices come from generators
 * seeded by the specs, and surface unevenness from a hash of the seed, so an unchanged spec
 * rebuilds the same cluster. Adding, removing or reordering a random draw shifts what is drawn
 * after it. Both meshes are gathered in a local buffer and darken towards the bottom of the
 * cluster.
 */
#include "simulation/LeafMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace Verdane {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kGolden = 2.39996323f; // radians between successive lobes: no two line up

// Mesh data under construction. Vertices go in through Add, which keeps the four vertex arrays the
// same length; t holds indices into them, so an index must be taken from v.size() before the
// matching Add.
struct Arrays {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<engine::Color32> c;
    std::vector<uint32_t> t;

    void Add(Vector3 p, Vector3 nn, Vector2 u, float shade) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back(u);
        // Clamping comes before the cast because lobe and card shades can go above 1: 1.05 at the
        // very top would give 268, which does not fit a byte.
        const auto g = static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(shade) * 255.0f));
        c.push_back({g, g, g, 255});
    }
    // Moves the arrays into the mesh, so an Arrays object is spent after one call.
    std::shared_ptr<engine::Mesh> Make() {
        auto m = std::make_shared<engine::Mesh>();
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetColors(std::move(c));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// A stable pseudo-random value in [−1, 1] for a grid point, so shared seams move together.
float Hash(int a, int b, uint32_t seed) {
    // Unsigned arithmetic on purpose: the products overflow, which is defined as wrapping here but
    // would be undefined for int.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits map onto the range: 0 gives −1 and 65535 gives 65535 / 32767.5 − 1 = 1.
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Eases in and out with zero slope at both ends: 0.25 becomes about 0.16, 0.5 stays 0.5. Input
// outside 0 to 1 is clamped.
float Smooth01(float x) {
    x = engine::Mathf::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

// ---- lobe layouts ----

void CloudLobes(const LeafShapeSpec& s, engine::Random& rnd, std::vector<LeafLobe>& out) {
    // The central lobe is added whatever s.lobes says, so the list is not empty even for a count
    // of 0. With the default spec big is 0.3 × 0.5 = 0.15 and this lobe measures 0.1725 across and
    // 0.138 up.
    const float big = s.radius * s.lobeSize;
    out.push_back({LeafLobe::Kind::Ellipsoid, {0, s.lift, 0}, Vector3(big * 1.15f, big * 1.15f * s.flatten, big * 1.15f), 1.0f});
    for (int i = 1; i < s.lobes; ++i) {
        // Successive lobes turn by about 137.5°, so any count spreads round the tip without the
        // angle depending on s.lobes; the random part stops the spiral from looking regular.
        const float a = kGolden * static_cast<float>(i) + rnd.Range(-0.3f, 0.3f);
        // At 0.42 to 0.72 of the reach (0.126 to 0.216 by default) the outer lobes still overlap
        // the central one.
        const float d = s.radius * s.width * rnd.Range(0.42f, 0.72f);
        const float y = s.lift + s.radius * s.flatten * rnd.Range(-0.4f, 0.45f);
        const float r = big * rnd.Range(0.62f, 0.95f);
        out.push_back({LeafLobe::Kind::Ellipsoid, {d * std::cos(a), y, d * std::sin(a)}, Vector3(r, r * s.flatten * 1.1f, r),
                       rnd.Range(0.88f, 1.05f)});
    }
}

// Same spiral as the cloud, but the pads sit further out and vary little in height, which leaves a
// broad flat crown.
void UmbrellaLobes(const LeafShapeSpec& s, engine::Random& rnd, std::vector<LeafLobe>& out) {
    const float big = s.radius * s.lobeSize;
    out.push_back({LeafLobe::Kind::Ellipsoid, {0, s.lift, 0}, Vector3(big * 1.3f, big * s.flatten, big * 1.3f), 1.0f});
    for (int i = 1; i < s.lobes; ++i) {
        const float a = kGolden * static_cast<float>(i) + rnd.Range(-0.25f, 0.25f);
        const float d = s.radius * s.width * rnd.Range(0.55f, 0.95f);
        // The last term lowers a pad by 8% of its distance from the axis, so the crown droops
        // slightly at its edge.
        const float y = s.lift + s.radius * rnd.Range(-0.08f, 0.06f) - d * 0.08f;
        const float r = big * rnd.Range(0.6f, 0.85f);
        out.push_back({LeafLobe::Kind::Ellipsoid, {d * std::cos(a), y, d * std::sin(a)}, Vector3(r, r * s.flatten, r),
                       rnd.Range(0.9f, 1.05f)});
    }
}

// Stacks cones from the bottom up; s.lobes and s.flatten play no part here, and a tier count below
// 1 is treated as 1.
void TierLobes(const LeafShapeSpec& s, engine::Random& rnd, std::vector<LeafLobe>& out) {
    const int k = std::max(1, s.tiers);
    const float h = s.radius * s.height;
    const float base = s.lift - h * 0.35f;
    for (int i = 0; i < k; ++i) {
        // f stays below 1, so the top tier keeps some width: with 4 tiers it ends at 0.75, giving
        // 1 − 0.72 × 0.75 = 0.46 of the bottom radius before the random factor.
        const float f = static_cast<float>(i) / static_cast<float>(k);
        const float r = s.radius * s.width * (1.0f - 0.72f * f) * rnd.Range(0.92f, 1.04f);
        const float coneH = h * (0.42f - 0.1f * f);
        // Tiers overlap: with 4 of them the first cone's apex is 0.42 h above base while the
        // second cone starts at 0.155 h, so no gap shows between them.
        const Vector3 c(rnd.Range(-0.02f, 0.02f) * s.radius, base + h * 0.62f * f, rnd.Range(-0.02f, 0.02f) * s.radius);
        out.push_back({LeafLobe::Kind::Cone, c, Vector3(r, coneH, r), 0.82f + 0.2f * f});
    }
}

// Splits the lobes between a cloud dome and a ring of hanging ones, at least 3 of each: 7 gives 3
// and 4, while 4 gives 3 and 3, more than the spec asked for. The dome draws from rnd first, so
// changes to CloudLobes also move the hanging lobes.
void CurtainLobes(const LeafShapeSpec& s, engine::Random& rnd, std::vector<LeafLobe>& out) {
    LeafShapeSpec dome = s;
    dome.lobes = std::max(3, s.lobes / 2);
    CloudLobes(dome, rnd, out);
    const int hanging = std::max(3, s.lobes - dome.lobes);
    const float len = s.radius * s.hang;
    for (int i = 0; i < hanging; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / hanging + rnd.Range(-0.2f, 0.2f);
        const float d = s.radius * s.width * rnd.Range(0.6f, 0.8f);
        // Thin and shaded: they are the shadowed depth behind the hanging strands, not a surface.
        const float r = s.radius * s.lobeSize * rnd.Range(0.28f, 0.38f);
        const float l = len * rnd.Range(0.75f, 1.1f);
        // The lobe reaches from 0.15 l above the lift height down to 1.05 l below it, so its upper
        // end is tucked into the dome.
        out.push_back({LeafLobe::Kind::Ellipsoid, {d * std::cos(a), s.lift - l * 0.45f, d * std::sin(a)},
                       Vector3(r, l * 0.6f, r), rnd.Range(0.7f, 0.82f)});
    }
}

// ---- surfaces ----

// A point of the lobe's surface at polar angle phi (0 at the top) and azimuth th, with its normal.
void LobeSurface(const LeafLobe& l, float phi, float th, Vector3& p, Vector3& n) {
    const Vector3 dir{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
    if (l.kind == LeafLobe::Kind::Ellipsoid) {
        p = l.centre + Vector3::Scale(dir, l.radii);
        // Dividing by the radii, not multiplying, gives the true normal of a stretched sphere: on
        // a flat pad it leans towards vertical, as the surface does.
        n = Vector3(dir.x / l.radii.x, dir.y / l.radii.y, dir.z / l.radii.z).Normalized();
        return;
    }
    // Cone: phi runs from the apex (0) down the slope to the rim (pi/2) and in to the base centre.
    const float r = l.radii.x, h = l.radii.y;
    // Both halves of a cone are parameterised by f, the share of the base radius, which runs 0 to
    // 1 down the slope and back to 0 underneath.
    const Vector3 radial{std::cos(th), 0, std::sin(th)};
    if (phi <= engine::Mathf::PI * 0.5f) {
        const float f = phi / (engine::Mathf::PI * 0.5f);
        p = l.centre + Vector3(0, h * (1.0f - f), 0) + radial * (r * f);
        // The slope runs along radial × r − up × h, and radial × h + up × r is perpendicular to
        // it.
        n = (radial * h + Vector3(0, r, 0)).Normalized();
    } else {
        const float f = (engine::Mathf::PI - phi) / (engine::Mathf::PI * 0.5f);
        // The underside hangs 0.12 h below the base at its outer edge and rises to the base
        // centre, so it is slightly hollow; its normal is straight down all the same.
        p = l.centre + radial * (r * f) + Vector3(0, -h * 0.12f * f, 0);
        n = Vector3(0, -1, 0);
    }
}

// Runs from 0.58 at lo to 1 at hi, with 0.79 halfway. Points pushed outside the range by the
// jitter take the nearest end, and the minimum divisor covers a range of no height.
float HeightShade(float y, float lo, float hi) { return 0.58f + 0.42f * Smooth01((y - lo) / std::max(hi - lo, 1e-4f)); }

// Vertical range of all lobes together, so shading runs over the whole cluster rather than
// restarting in each lobe. An empty list leaves lo above hi; CoreShape then adds nothing and
// OutlineLeaves has already returned.
void Extent(const std::vector<LeafLobe>& lobes, float& lo, float& hi) {
    lo = 1e9f;
    hi = -1e9f;
    for (const LeafLobe& l : lobes) {
        const float bottom = l.kind == LeafLobe::Kind::Cone ? l.centre.y : l.centre.y - l.radii.y;
        const float top = l.centre.y + l.radii.y;
        lo = std::min(lo, bottom);
        hi = std::max(hi, top);
    }
}

// Faceted lobe: the low-poly look, with normals pulled a little towards the smooth ones so the
// facets read as foliage rather than stone.
void AddLobe(const LeafLobe& l, int index, const LeafShapeSpec& s, float lo, float hi, Arrays& a) {
    const int rings = 5, segs = 8;
    // One extra column: column segs lies on column 0 but has its own entry, which lets the
    // triangle loop use k + 1 without wrapping.
    std::vector<Vector3> pos((rings + 1) * (segs + 1)), nor(pos.size());
    for (int r = 0; r <= rings; ++r) {
        for (int q = 0; q <= segs; ++q) {
            const float phi = engine::Mathf::PI * r / rings;
            // The turn per index keeps the facets of neighbouring lobes from lining up.
            const float th = 2.0f * engine::Mathf::PI * q / segs + index * 0.7f;
            Vector3 p, n;
            LobeSurface(l, phi, th, p, n);
            const bool pole = r == 0 || r == rings;
            // The wrapped column gives the seam's two copies the same offset, so it stays closed,
            // and a single value for a pole ring keeps an ellipsoid's pole in one point. The
            // factor 31 exceeds the ring count, so no two lobes share a hash row.
            const float j = s.jitter * Hash(index * 31 + r, pole ? 0 : q % segs, s.seed);
            // Scaling by the smaller radius keeps a flat pad from being pushed through itself: a
            // jitter of 0.12 on a pad 0.05 high moves points by at most 0.006.
            const float size = std::min(l.radii.x, l.radii.y);
            pos[r * (segs + 1) + q] = p + n * (j * size);
            nor[r * (segs + 1) + q] = n;
        }
    }
    // Emits three fresh vertices per triangle, since a corner shared between facets could hold
    // only one normal. The corner order makes the cross product point out of the lobe; reversing
    // it would set the face normal against the smooth one.
    auto emit = [&](int i0, int i1, int i2) {
        const Vector3 face = Vector3::Cross(pos[i1] - pos[i0], pos[i2] - pos[i0]).Normalized();
        for (int i : {i0, i1, i2}) {
            const Vector3 nn = (face * 0.6f + nor[i] * 0.4f).Normalized();
            a.t.push_back(static_cast<uint32_t>(a.v.size()));
            a.Add(pos[i], nn, {0.5f + pos[i].x, 0.5f + pos[i].z}, HeightShade(pos[i].y, lo, hi) * l.shade);
        }
    };
    const int row = segs + 1;
    for (int r = 0; r < rings; ++r) {
        for (int q = 0; q < segs; ++q) {
            const int k = r * row + q;
            // At the top ring k and k + 1 are the same pole point, and at the bottom ring the two
            // lower corners are, so the triangle without area is left out. That leaves 64
            // triangles, or 192 vertices, per lobe.
            if (r > 0) emit(k, k + 1, k + row);
            if (r < rings - 1) emit(k + 1, k + row + 1, k + row);
        }
    }
}

// ---- outline leaves ----

size_t PickLobe(const std::vector<LeafLobe>& lobes, engine::Random& rnd) {
    // Weighs lobes by a rough measure of their surface, so big ones get more cards. The weight
    // here must match the one subtracted below: with weights 3 and 1, a pick of 3.5 falls to 0.5,
    // then −0.5, and selects the second lobe.
    float total = 0.0f;
    for (const LeafLobe& l : lobes) total += l.radii.x * (l.radii.x + l.radii.y);
    float pick = rnd.Range(0.0f, total);
    for (size_t i = 0; i < lobes.size(); ++i) {
        pick -= lobes[i].radii.x * (lobes[i].radii.x + lobes[i].radii.y);
        if (pick <= 0.0f) return i;
    }
    // Reached if rounding leaves a sliver of pick after the last lobe. The list must not be empty,
    // which OutlineLeaves checks first.
    return lobes.size() - 1;
}

// A point on the lobe no lower than its shape settings allow; cones only offer their slope.
void SurfacePoint(const LeafLobe& l, const LeafOutlineSpec& s, engine::Random& rnd, Vector3& p, Vector3& n) {
    const float th = rnd.Range(0.0f, 2.0f * engine::Mathf::PI);
    float phi;
    if (l.kind == LeafLobe::Kind::Cone) {
        // Starting at 0.08 keeps cards off the apex itself; s.lowest does not apply to cones.
        phi = rnd.Range(0.08f, 1.0f) * engine::Mathf::PI * 0.5f;
    } else {
        // Drawing the cosine evenly spreads points evenly over a sphere, where an even angle would
        // crowd the pole. The clamp keeps acos within its domain; a lowest of −0.35 allows angles
        // up to about 110°.
        const float cosPhi = rnd.Range(std::clamp(s.lowest, -1.0f, 1.0f), 1.0f);
        phi = std::acos(cosPhi);
    }
    LobeSurface(l, phi, th, p, n);
}

// right and up are half extents, and their cross product is the side that faces front. All corners
// share the given normal, so a card is lit like the surface it sits on, not by its own tilt.
void AddQuad(Arrays& a, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal, float shade) {
    const auto base = static_cast<uint32_t>(a.v.size());
    a.Add(centre - right - up, normal, {0, 0}, shade);
    a.Add(centre + right - up, normal, {1, 0}, shade);
    a.Add(centre - right + up, normal, {0, 1}, shade);
    a.Add(centre + right + up, normal, {1, 1}, shade);
    a.t.insert(a.t.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

// The cross product shrinks to nothing when both directions are nearly parallel, hence the two
// fallbacks; n cannot be parallel to both x and z.
Vector3 AnyPerpendicular(Vector3 n, engine::Random& rnd) {
    Vector3 t = Vector3::Cross(n, rnd.onUnitSphere());
    if (t.Magnitude() < 1e-3f) t = Vector3::Cross(n, {1, 0, 0});
    if (t.Magnitude() < 1e-3f) t = Vector3::Cross(n, {0, 0, 1});
    return t.Normalized();
}

void AddCard(const LeafOutlineSpec& s, Vector3 p, Vector3 n, float shade, engine::Random& rnd, Arrays& a) {
    const Vector3 right = AnyPerpendicular(n, rnd);
    // The cross product alone would lay the card flat on the surface; adding n × tilt raises it,
    // by about 19° at 0.35.
    const Vector3 up = (Vector3::Cross(n, right) + n * s.tilt).Normalized();
    const float w = s.size * rnd.Range(0.8f, 1.2f) * 0.5f;
    AddQuad(a, p + n * (w * 0.3f), right * w, up * (w * s.length), n, shade);
}

// Sprays lie along the slope, pointing down and out like the twigs of a conifer.
void AddNeedles(const LeafOutlineSpec& s, Vector3 p, Vector3 n, float shade, engine::Random& rnd, Arrays& a) {
    // This double product is the part of straight down that lies in the surface. Where n is
    // vertical there is no downhill direction, so any perpendicular one is taken.
    Vector3 down = Vector3::Cross(Vector3::Cross(n, {0, -1, 0}), n).Normalized();
    if (down.Magnitude() < 1e-3f) down = AnyPerpendicular(n, rnd);
    // Wound so the front face looks out: the two-sided shading flips the normal of back faces.
    const Vector3 across = Vector3::Cross(down, n).Normalized();
    const float w = s.size * rnd.Range(0.8f, 1.2f) * 0.5f;
    const Vector3 along = (down + n * s.tilt).Normalized();
    // The centre is shifted half a half-length along the spray, so a quarter of it lies behind p
    // and three quarters beyond.
    AddQuad(a, p + along * (w * s.length * 0.5f), across * w, along * (w * s.length), n, shade);
}

// Long cards hanging from the upper, outer part of the foliage.
void AddStrand(const LeafOutlineSpec& s, float radius, Vector3 p, Vector3 n, float shade, engine::Random& rnd, Arrays& a) {
    Vector3 outward(n.x, 0, n.z);
    // A vertical normal has no sideways part to follow, so +x stands in.
    outward = outward.Magnitude() < 1e-3f ? Vector3(1, 0, 0) : outward.Normalized();
    const Vector3 across = Vector3::Cross({0, 1, 0}, outward).Normalized();
    const float len = radius * s.length * rnd.Range(0.65f, 1.2f) * 0.5f;
    const float w = s.size * rnd.Range(0.8f, 1.2f) * 0.5f;
    const Vector3 hang = (Vector3(0, -1, 0) + outward * 0.12f).Normalized();
    // The centre lies len below p, which puts the upper edge at the surface point. Passing −len
    // along hang makes the upper edge the v = 1 side of the texture and keeps the front facing
    // outwards.
    AddQuad(a, p + hang * len + outward * (w * 0.2f), across * w, hang * -len, (outward + Vector3(0, 0.3f, 0)).Normalized(), shade);
}

} // namespace

namespace LeafMeshes {

// Lays out the lobes for a spec; an unknown shape name gives a cloud. Order matters to CoreShape,
// which uses a lobe's index for its turn and its jitter.
std::vector<LeafLobe> MakeLobes(const LeafShapeSpec& a_oSpec) {
    engine::Random rnd(a_oSpec.seed);
    std::vector<LeafLobe> lobes;
    if (a_oSpec.shape == "umbrella") UmbrellaLobes(a_oSpec, rnd, lobes);
    else if (a_oSpec.shape == "tiers") TierLobes(a_oSpec, rnd, lobes);
    else if (a_oSpec.shape == "curtain") CurtainLobes(a_oSpec, rnd, lobes);
    else CloudLobes(a_oSpec, rnd, lobes);
    return lobes;
}

std::shared_ptr<engine::Mesh> CoreShape(const std::vector<LeafLobe>& a_oLobes, const LeafShapeSpec& a_oSpec) {
    Arrays a;
    float lo, hi;
    Extent(a_oLobes, lo, hi);
    for (size_t i = 0; i < a_oLobes.size(); ++i) AddLobe(a_oLobes[i], static_cast<int>(i), a_oSpec, lo, hi, a);
    return a.Make();
}

std::shared_ptr<engine::Mesh> OutlineLeaves(const std::vector<LeafLobe>& a_oLobes, const LeafOutlineSpec& a_oSpec) {
    Arrays a;
    // PickLobe needs at least one lobe, so an empty list ends here with an empty mesh.
    if (a_oLobes.empty()) return a.Make();
    engine::Random rnd(a_oSpec.seed);
    float lo, hi;
    Extent(a_oLobes, lo, hi);
    // Sideways reach along the larger axis, which sets the strand length: a lobe at x 0.1, z 0.2
    // with radius 0.15 gives 0.35.
    float reach = 0.0f;
    for (const LeafLobe& l : a_oLobes) reach = std::max(reach, std::max(std::abs(l.centre.x), std::abs(l.centre.z)) + l.radii.x);
    for (int i = 0; i < a_oSpec.count; ++i) {
        const LeafLobe& l = a_oLobes[PickLobe(a_oLobes, rnd)];
        Vector3 p, n;
        SurfacePoint(l, a_oSpec, rnd, p, n);
        // Uses the core's height shading and the lobe's own shade, so a card blends with the
        // foliage beneath it, plus a small variation of its own.
        const float shade = HeightShade(p.y, lo, hi) * l.shade * rnd.Range(0.86f, 1.06f);
        if (a_oSpec.shape == "needles") AddNeedles(a_oSpec, p, n, shade, rnd, a);
        else if (a_oSpec.shape == "strands") AddStrand(a_oSpec, reach, p, n, shade, rnd, a);
        else AddCard(a_oSpec, p, n, shade, rnd, a);
    }
    return a.Make();
}

std::vector<LeafColliderShape> CollidersFor(const std::vector<LeafLobe>& a_oLobes, int a_iMaxSpheres) {
    // Sorts a copy, because the caller's order also drives the core mesh.
    std::vector<LeafLobe> sorted = a_oLobes;
    std::sort(sorted.begin(), sorted.end(), [](const LeafLobe& x, const LeafLobe& y) { return x.radii.x > y.radii.x; });
    std::vector<LeafColliderShape> out;
    for (const LeafLobe& l : sorted) {
        if (static_cast<int>(out.size()) >= a_iMaxSpheres) break;
        const bool cone = l.kind == LeafLobe::Kind::Cone;
        // A cone's centre is on its base, so the sphere is raised into the body. With base radius
        // 0.1 and height 0.2 it sits 0.07 up with radius 0.12, spanning −0.05 to 0.19 of the
        // cone's height axis.
        const Vector3 c = cone ? l.centre + Vector3(0, l.radii.y * 0.35f, 0) : l.centre;
        out.push_back({c, std::max(l.radii.x, cone ? l.radii.y * 0.6f : l.radii.y)});
    }
    return out;
}

} // namespace LeafMeshes

} // namespace Verdane
