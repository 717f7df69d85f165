/*
 * Builds pot meshes by carrying a profile of (offset, height) points around an outline. Sweep
 * makes a Sweeper, which samples the outline once, fills the vertex arrays through Flat or Smooth,
 * adds caps where needed and hands the arrays over as a mesh. SoilSweep and Knob are built on
 * Sweep: one turns its result, the other supplies a ready profile. Walls and caps follow the same
 * winding rule, so their front faces agree with their normals.
 */
#include "decoration/PotMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Verdane::PotMeshBuilder {

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

// The four vertex arrays run in parallel and grow only through Add, which returns the new vertex's
// index for use in t. Make moves the arrays out, so it is the last call on an instance.
struct Arrays {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color32> c;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 nn, Vector2 u, Color32 col) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back(u);
        c.push_back(col);
        return static_cast<uint32_t>(v.size() - 1);
    }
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

// Normal of a profile segment in the radial plane: outward when the profile climbs the outside.
Vector2 ProfileNormal(Vector2 a, Vector2 b) {
    Vector2 d{b.x - a.x, b.y - a.y};
    // The direction turned a quarter clockwise. Climbing (0, 1) gives (1, 0), outward; going down
    // the inside (0, -1) gives (-1, 0), towards the core; crossing the lip inward (-1, 0) gives
    // (0, 1), up.
    Vector2 nrm{d.y, -d.x};
    float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y);
    // Two coinciding points have no direction, so the normal falls back to straight up.
    return len > 1e-9f ? Vector2{nrm.x / len, nrm.y / len} : Vector2{0.0f, 1.0f};
}

// Profile bends gentler than this (about 40 degrees) are shaded smooth.
constexpr float kSmoothBendCos = 0.766f;

// The highest point has to be searched for, because a profile that goes over the lip ends lower
// down on the inside.
float Top(const std::vector<PotProfilePoint>& p) {
    float top = -1e30f;
    for (const PotProfilePoint& q : p) top = std::max(top, q.at.y);
    return top;
}

// Holds references to the outline and profile, so both must outlive it. Neighbouring samples are
// joined but the last is never wired to the first, so the ring closes only if Samples() ends where
// it begins.
struct Sweeper {
    Sweeper(const PotOutline& o, const std::vector<PotProfilePoint>& p)
        : outline(o), profile(p), samples(o.Samples()), top(Top(p)) {}

    const PotOutline& outline;
    const std::vector<PotProfilePoint>& profile;
    std::vector<PotOutline::Sample> samples;
    float top;
    Arrays a;

    Vector3 At(size_t sample, size_t point) const {
        return outline.Point(samples[sample], profile[point].at.x, profile[point].at.y, top);
    }
    Color32 Colour(size_t point) const { return Color32::FromColor(profile[point].color); }

    void Flat() {
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            for (size_t s = 0; s + 1 < samples.size(); ++s) {
                // Indices 0 and 1 are the lower edge, 2 and 3 the upper one.
                Vector3 q[4] = {At(s, i), At(s + 1, i), At(s, i + 1), At(s + 1, i + 1)};
                // A corner arc of a rectangle shrinks to a point at offset 0: nothing to draw there.
                if ((q[1] - q[0]).SqrMagnitude() < 1e-12f && (q[3] - q[2]).SqrMagnitude() < 1e-12f) continue;
                Vector3 nn = Vector3::Cross(q[2] - q[0], q[1] - q[0]);
                // At a closed bottom the lower edge has no length, so the first product is zero
                // and the upper triangle supplies the normal.
                if (nn.SqrMagnitude() < 1e-12f) nn = Vector3::Cross(q[3] - q[2], q[1] - q[2]); // closed bottom
                nn = nn.SqrMagnitude() > 1e-12f ? nn.Normalized() : Vector3::up();
                Color32 c0 = Colour(i), c1 = Colour(i + 1);
                // Each facet gets four vertices of its own; shared ones could not carry a
                // different normal per facet.
                uint32_t k0 = a.Add(q[0], nn, {0, 0}, c0), k1 = a.Add(q[1], nn, {1, 0}, c0);
                uint32_t k2 = a.Add(q[2], nn, {0, 1}, c1), k3 = a.Add(q[3], nn, {1, 1}, c1);
                // The corner order matches the cross products above, so the triangles face along
                // nn.
                a.t.insert(a.t.end(), {k0, k2, k1, k2, k3, k1});
            }
    }

    // The profile normal at a point: shared by both segments where the profile bends gently, so a
    // bowl shades round, and the segment's own where it turns a corner (a lip, a foot).
    Vector2 PointNormal(size_t point, size_t segment) const {
        const Vector2 own = ProfileNormal(profile[segment].at, profile[segment + 1].at);
        // The segment on the other side of the point: for segment 1, point 1 gives 0 and point 2
        // gives 2. For point 0 the subtraction wraps around, which is why the next line tests
        // point == 0 first.
        const size_t other = point == segment ? segment - 1 : segment + 1;
        if (point == 0 || point + 1 >= profile.size() || other + 1 >= profile.size()) return own;
        const Vector2 next = ProfileNormal(profile[other].at, profile[other + 1].at);
        // Both normals have length 1, so this is the cosine of the bend. A 30 degree bend gives
        // about 0.87 and is blended; a right angle gives 0 and stays a crease.
        if (own.x * next.x + own.y * next.y < kSmoothBendCos) return own;
        const Vector2 sum = own + next;
        const float len = std::sqrt(sum.x * sum.x + sum.y * sum.y);
        return len > 1e-9f ? sum * (1.0f / len) : own;
    }

    // Each segment adds its own two rows of vertices, so an inner profile point appears twice and
    // can hold two normals where there is a crease. Sweep guarantees at least three samples and
    // two points, which keeps both divisors above zero.
    void Smooth() {
        const size_t ring = samples.size();
        const float last = static_cast<float>(ring - 1);
        const float rows = static_cast<float>(profile.size() - 1);
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vector2 n0 = PointNormal(i, i), n1 = PointNormal(i + 1, i);
            uint32_t base = static_cast<uint32_t>(a.v.size());
            for (size_t s = 0; s < ring; ++s) {
                const Vector2 dir = samples[s].normal;
                float u = static_cast<float>(s) / last;
                // The profile normal's x runs along the outline's horizontal normal and its y
                // stays vertical: direction (1, 0) with (0.6, 0.8) gives (0.6, 0.8, 0).
                a.Add(At(s, i), Vector3{dir.x * n0.x, n0.y, dir.y * n0.x}.Normalized(), {u, static_cast<float>(i) / rows},
                      Colour(i));
                a.Add(At(s, i + 1), Vector3{dir.x * n1.x, n1.y, dir.y * n1.x}.Normalized(),
                      {u, static_cast<float>(i + 1) / rows}, Colour(i + 1));
            }
            for (size_t s = 0; s + 1 < ring; ++s) {
                // Lower and upper vertices alternate, so a sample's pair starts at base + 2s and
                // the next sample's pair is k + 2 and k + 3.
                uint32_t k = base + 2 * static_cast<uint32_t>(s);
                a.t.insert(a.t.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
            }
        }
    }

    // A flat fan over the core at one end of the profile, facing a_fFacing (+1 up, -1 down).
    void Cap(size_t point, float facing) {
        const Vector3 normal{0.0f, facing, 0.0f};
        const Color32 col = Colour(point);
        const uint32_t centre = a.Add({0.0f, profile[point].at.y, 0.0f}, normal, {0.5f, 0.5f}, col);
        // The starting value is never used: the first sample draws no triangle and sets it.
        uint32_t prev = 0;
        for (size_t s = 0; s < samples.size(); ++s) {
            Vector3 p = At(s, point);
            uint32_t k = a.Add(p, normal, {0.5f + 0.5f * samples[s].normal.x, 0.5f + 0.5f * samples[s].normal.y}, col);
            if (s > 0) {
                // Front faces are those whose Cross(b - a, c - a) points along the normal, as on the walls.
                Vector3 f = Vector3::Cross(a.v[prev] - a.v[centre], a.v[k] - a.v[centre]);
                // The sign decides the winding, so one loop serves both the bottom cap and the top
                // cap.
                if (Vector3::Dot(f, normal) >= 0.0f) a.t.insert(a.t.end(), {centre, prev, k});
                else a.t.insert(a.t.end(), {centre, k, prev});
            }
            prev = k;
        }
    }
};

} // namespace

std::shared_ptr<engine::Mesh> Sweep(const PotOutline& outline, const std::vector<PotProfilePoint>& profile, bool flat) {
    Sweeper sw(outline, profile);
    // One point makes no wall and two samples enclose no area, so the result is a mesh with empty
    // arrays.
    if (profile.size() < 2 || sw.samples.size() < 3) return sw.a.Make();
    if (flat) sw.Flat();
    else sw.Smooth();
    if (!outline.PointCore()) {
        // An end with an offset above 0 is left open.
        if (profile.front().at.x <= 0.0f) sw.Cap(0, -1.0f);
        if (profile.back().at.x <= 0.0f) sw.Cap(profile.size() - 1, 1.0f);
    }
    return sw.a.Make();
}

std::shared_ptr<engine::Mesh> SoilSweep(const PotOutline& outline, const std::vector<PotProfilePoint>& profile,
                                        bool flat) {
    auto m = Sweep(outline, profile, flat);
    // A quarter turn about x takes a point (0, h, 0) to (0, 0, h). It changes the mesh in place,
    // which is fine because Sweep has just made it for this call.
    engine::MeshBuilder::Transform(*m, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(90, 0, 0)));
    return m;
}

std::shared_ptr<engine::Mesh> Knob(float radius, float height, float dome, int segments, engine::Color colour, bool flat) {
    dome = engine::Mathf::Clamp01(dome);
    // The dome takes its share of the height: height 2 with dome 0.25 leaves a straight side of
    // 1.5 and a rise of 0.5.
    const float straight = height * (1.0f - dome);
    std::vector<PotProfilePoint> p{{{0.0f, 0.0f}, colour}, {{radius, 0.0f}, colour}};
    // Skipped for a full dome, where it would repeat the point (radius, 0) and make a segment
    // without length.
    if (straight > 0.0f) p.push_back({{radius, straight}, colour});
    if (dome > 0.0f)
        for (int k = 1; k <= 4; ++k) {
            // Four steps of 22.5 degrees; the last, at 90, brings the offset to about 0 at full
            // height and closes the top.
            const float phi = 0.5f * engine::Mathf::PI * static_cast<float>(k) / 4.0f;
            p.push_back({{radius * std::cos(phi), straight + height * dome * std::sin(phi)}, colour});
        }
    else
        p.push_back({{0.0f, height}, colour});
    PotOutline round;
    round.segments = segments;
    return Sweep(round, p, flat);
}

engine::Matrix4x4 PlaceAlong(Vector3 at, Vector3 axis, float spinDeg) {
    // The right-hand factor acts first: the part spins about its own +y, then that axis is tilted
    // onto the target, so the spin never shifts the axis.
    const engine::Quaternion q = engine::Quaternion::FromToRotation(Vector3::up(), axis.Normalized()) *
                                 engine::Quaternion::AngleAxis(spinDeg, Vector3::up());
    return engine::Matrix4x4::TRS(at, q, Vector3::one());
}

} // namespace Verdane::PotMeshBuilder
