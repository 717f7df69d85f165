#include "engine/render/TubeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kMinSides = 3;
constexpr int kMaxSides = 64;
constexpr float kTwoPi = 6.28318530718f;

int ClampSides(int sides) { return std::clamp(sides, kMinSides, kMaxSides); }

Vector3 AnyPerpendicular(Vector3 t) {
    Vector3 axis = std::fabs(t.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(axis, t).Normalized();
}

// The first direction along the line; a tube whose points all coincide points up.
Vector3 FirstDirection(std::span<const Vector3> points) {
    for (size_t i = 1; i < points.size(); ++i) {
        Vector3 d = points[i] - points[i - 1];
        float m2 = d.SqrMagnitude();
        if (m2 > 1e-12f) return d / std::sqrt(m2);
    }
    return Vector3::up();
}

void WriteIndices(int points, int sides, std::vector<uint32_t>& indices) {
    indices.resize(static_cast<size_t>(TubeIndexCount(points, sides)));
    if (points < 2) return;
    uint32_t* out = indices.data();
    const uint32_t ring = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i + 1 < points; ++i) {
        for (int j = 0; j < sides; ++j) {
            uint32_t a = static_cast<uint32_t>(i) * ring + static_cast<uint32_t>(j);
            uint32_t b = a + 1, c = a + ring, d = c + 1;
            *out++ = a; *out++ = c; *out++ = b;
            *out++ = b; *out++ = c; *out++ = d;
        }
    }
    const uint32_t last = static_cast<uint32_t>(points - 1) * ring;
    const uint32_t tip = static_cast<uint32_t>(points) * ring;
    for (int j = 0; j < sides; ++j) {
        *out++ = last + static_cast<uint32_t>(j);
        *out++ = tip;
        *out++ = last + static_cast<uint32_t>(j) + 1;
    }
}

struct RingTable {
    std::array<float, kMaxSides + 1> cosines{}, sines{}, us{};
    explicit RingTable(int sides) {
        for (int j = 0; j <= sides; ++j) {
            float a = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
            cosines[j] = std::cos(a);
            sines[j] = std::sin(a);
            us[j] = static_cast<float>(j) / static_cast<float>(sides);
        }
        // The seam vertex must sit exactly on the first one or the tube shows a crack.
        cosines[sides] = cosines[0];
        sines[sides] = sines[0];
    }
};

// Where one ring sits: its centre, the direction of the line there, the axis its rings start
// from (not yet of unit length), its radius and its v coordinate.
struct RingFrame {
    Vector3 centre, tangent, normal;
    float radius, v;
    Color32 colour;
};

// The frames of every ring, carried along the line so the rings do not twist. This pass is a
// chain from ring to ring, so it does as little as it can: the carried axis is only projected
// off each tangent, which shrinks it a little at every bend, and is brought back to unit length
// when it has shrunk to half (the vertex pass normalises each one, outside the chain).
Vector3 CarryFrames(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours,
                    float vPerUnit, std::vector<RingFrame>& frames) {
    const int n = static_cast<int>(frames.size());
    Vector3 tangent = FirstDirection(points.first(static_cast<size_t>(n)));
    Vector3 normal = AnyPerpendicular(tangent);
    float v = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vector3 d = points[i + 1 < n ? i + 1 : n - 1] - points[i > 0 ? i - 1 : 0];
        const float m2 = d.SqrMagnitude();
        // A zero-length stretch keeps the direction before it, so a tip still sitting on its base
        // does not collapse the ring.
        if (m2 > 1e-12f) tangent = d * (1.0f / std::sqrt(m2));
        normal = normal - tangent * Vector3::Dot(tangent, normal);
        if (const float nm2 = normal.SqrMagnitude(); nm2 < 0.25f)
            normal = nm2 > 1e-12f ? normal * (1.0f / std::sqrt(nm2)) : AnyPerpendicular(tangent);
        if (i > 0) v += Vector3::Distance(points[i], points[i - 1]) * vPerUnit;
        frames[static_cast<size_t>(i)] = {points[i], tangent, normal, radii[i], v, colours[i]};
    }
    return tangent;
}

// Four floats in one register (GCC and Clang vector extensions: SSE on x86, NEON on ARM): a ring's
// vertex is a few of these operations instead of a dozen scalar ones.
using Float4 = float __attribute__((vector_size(16)));

// One ring of vertices. Each position and normal is worked out four-wide and its three lanes are
// stored one by one (small vectors built on the stack and copied whole made the compiler reload
// halves of them, a store-forwarding stall per vertex). Without all, the ring was written before
// with the same topology: u and an unchanged colour are left as they are.
void WriteRing(const RingTable& table, int ring, const RingFrame& f, bool all, Vector3* pos, Vector3* nrm, Vector2* uv,
               Color32* col) {
    const Vector3 a = f.normal * (1.0f / f.normal.Magnitude());
    const Vector3 b = Vector3::Cross(a, f.tangent);
    const Float4 A = {a.x, a.y, a.z, 0.0f}, B = {b.x, b.y, b.z, 0.0f};
    const Float4 O = {f.centre.x, f.centre.y, f.centre.z, 0.0f};
    const float r = f.radius, v = f.v;
    for (int j = 0; j < ring; ++j) {
        const Float4 d = A * table.cosines[j] + B * table.sines[j];
        const Float4 p = O + d * r;
        nrm[j].x = d[0];
        nrm[j].y = d[1];
        nrm[j].z = d[2];
        pos[j].x = p[0];
        pos[j].y = p[1];
        pos[j].z = p[2];
        uv[j].y = v;
    }
    if (all || !(col[0] == f.colour))
        for (int j = 0; j < ring; ++j) col[j] = f.colour;
    if (all)
        for (int j = 0; j < ring; ++j) uv[j].x = table.us[j];
}

// A ring of the flared base: t runs from 0 at the first point to 1 where the flare ends, length is
// that distance. The radius swells towards the base and the buttresses stand out of it; normals
// lean upwards with the swelling so the base catches the light as it spreads.
void WriteFlaredRing(const RingTable& table, int ring, const RingFrame& f, const TubeFlare& flare, float t, float length,
                     bool all, Vector3* pos, Vector3* nrm, Vector2* uv, Color32* col) {
    const Vector3 a = f.normal * (1.0f / f.normal.Magnitude());
    const Vector3 b = Vector3::Cross(a, f.tangent);
    const float k = 1.0f - t;
    const float swell = 1.0f + flare.spread * k * k;
    const float lean = 2.0f * flare.spread * k * f.radius / std::max(length, 1e-4f); // -dr/ds
    const int sides = ring - 1;
    for (int j = 0; j < ring; ++j) {
        const float lobe = std::max(0.0f, std::cos(static_cast<float>(flare.roots * j) * kTwoPi / static_cast<float>(sides)));
        const float out = swell + flare.rootDepth * k * k * k * lobe * lobe;
        const Vector3 d = a * table.cosines[j] + b * table.sines[j];
        pos[j] = f.centre + d * (f.radius * out);
        nrm[j] = (d + f.tangent * lean).Normalized();
        uv[j].y = f.v;
    }
    if (all || !(col[0] == f.colour))
        for (int j = 0; j < ring; ++j) col[j] = f.colour;
    if (all)
        for (int j = 0; j < ring; ++j) uv[j].x = table.us[j];
}

// The ring tables of every side count, worked out once: a rebuild of the tree builds every tube.
const RingTable& TableFor(int sides) {
    static const std::vector<RingTable> tables = [] {
        std::vector<RingTable> all;
        for (int s = 0; s <= kMaxSides; ++s) all.emplace_back(std::max(s, kMinSides));
        return all;
    }();
    return tables[static_cast<size_t>(sides)];
}

} // namespace

int TubeVertexCount(int points, int sides) {
    if (points < 2) return 0;
    return points * (ClampSides(sides) + 1) + 1;
}

int TubeIndexCount(int points, int sides) {
    if (points < 2) return 0;
    int s = ClampSides(sides);
    return (points - 1) * s * 6 + s * 3;
}

void BuildTube(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours,
               const TubeSettings& settings, Mesh& out, bool writeIndices) {
    const int n = static_cast<int>(std::min({points.size(), radii.size(), colours.size()}));
    const int sides = ClampSides(settings.sides);
    const size_t vertexCount = static_cast<size_t>(TubeVertexCount(n, sides));
    out.EditVertices().resize(vertexCount);
    out.EditNormals().resize(vertexCount);
    out.EditUVs().resize(vertexCount);
    out.EditColors().resize(vertexCount);
    if (writeIndices) WriteIndices(n, sides, out.EditTriangles());
    if (n < 2) {
        out.MarkBuilt(Bounds(), writeIndices);
        return;
    }

    const RingTable& table = TableFor(sides);
    const float vPerUnit = settings.uvUnitsPerV > 0.0f ? 1.0f / settings.uvUnitsPerV : 0.0f;
    const int ring = sides + 1;
    Vector3* pos = out.EditVertices().data();
    Vector3* nrm = out.EditNormals().data();
    Vector2* uv = out.EditUVs().data();
    Color32* col = out.EditColors().data();

    // Scratch of the frame pass, kept by the thread from tube to tube: sizing a fresh one (it zero
    // fills) cost a twentieth of the rebuild. Every entry is written before it is read.
    thread_local std::vector<RingFrame> frames;
    frames.resize(static_cast<size_t>(n));
    const Vector3 tangent = CarryFrames(points, radii, colours, vPerUnit, frames);
    // Every ring lies within its radius of its point, so the points' box grown by the radii holds
    // the tube without a pass over the vertices.
    Vector3 lo = points[0], hi = points[0];
    const TubeFlare& flare = settings.flare;
    const float flareLength = flare.height > 0.0f ? flare.height * std::fabs(radii[0]) : 0.0f;
    float along = 0.0f;
    for (int i = 0; i < n; ++i) {
        const RingFrame& f = frames[static_cast<size_t>(i)];
        bool flared = false;
        if (along < flareLength) {
            if (i > 0) along += Vector3::Distance(points[i], points[i - 1]);
            flared = along < flareLength;
        }
        const float reach = std::fabs(f.radius) * (flared ? 1.0f + flare.spread + flare.rootDepth : 1.0f);
        lo = Vector3::Min(lo, f.centre - Vector3(reach, reach, reach));
        hi = Vector3::Max(hi, f.centre + Vector3(reach, reach, reach));
        if (flared)
            WriteFlaredRing(table, ring, f, flare, along / flareLength, flareLength, writeIndices, pos + i * ring,
                            nrm + i * ring, uv + i * ring, col + i * ring);
        else
            WriteRing(table, ring, f, writeIndices, pos + i * ring, nrm + i * ring, uv + i * ring, col + i * ring);
    }
    const float v = frames.back().v;
    const int tip = n * ring;
    const float tipRadius = radii[n - 1];
    pos[tip] = points[n - 1] + tangent * tipRadius;
    nrm[tip] = tangent;
    uv[tip] = Vector2(0.5f, v + tipRadius * vPerUnit);
    col[tip] = colours[n - 1];
    Bounds bounds;
    bounds.SetMinMax(lo, hi);
    out.MarkBuilt(bounds, writeIndices);
}

TubeMesh::TubeMesh() : mesh_(std::make_shared<Mesh>()) { mesh_->dynamic = true; }

void TubeMesh::SetTube(std::span<const Vector3> points, std::span<const float> radii,
                       std::span<const Color32> colours) {
    const int n = static_cast<int>(std::min({points.size(), radii.size(), colours.size()}));
    const int sides = std::clamp(settings.sides, kMinSides, kMaxSides);
    const bool topology = n != points_ || sides != sides_;
    BuildTube(points, radii, colours, settings, *mesh_, topology);
    points_ = n;
    sides_ = sides;
    ++version_;
    if (topology) ++topologyVersion_;
}

} // namespace engine
