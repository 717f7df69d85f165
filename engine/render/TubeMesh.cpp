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
               const TubeSettings& settings, TubeMeshData& out) {
    const int n = static_cast<int>(std::min({points.size(), radii.size(), colours.size()}));
    const int sides = ClampSides(settings.sides);
    const size_t vertexCount = static_cast<size_t>(TubeVertexCount(n, sides));
    out.positions.resize(vertexCount);
    out.normals.resize(vertexCount);
    out.uvs.resize(vertexCount);
    out.colours.resize(vertexCount);
    if (out.points != n || out.sides != sides) {
        WriteIndices(n, sides, out.indices);
        out.points = n;
        out.sides = sides;
    }
    if (n < 2) return;

    const RingTable table(sides);
    const float vPerUnit = settings.uvUnitsPerV > 0.0f ? 1.0f / settings.uvUnitsPerV : 0.0f;
    const int ring = sides + 1;
    Vector3* pos = out.positions.data();
    Vector3* nrm = out.normals.data();
    Vector2* uv = out.uvs.data();
    Color32* col = out.colours.data();

    Vector3 tangent = FirstDirection(points.first(static_cast<size_t>(n)));
    Vector3 normal = AnyPerpendicular(tangent);
    float v = 0.0f;
    for (int i = 0; i < n; ++i) {
        Vector3 d = points[std::min(i + 1, n - 1)] - points[std::max(i - 1, 0)];
        float m2 = d.SqrMagnitude();
        // A zero-length stretch keeps the direction before it, so a tip still sitting on its base
        // does not collapse the ring.
        if (m2 > 1e-12f) tangent = d / std::sqrt(m2);
        // Carry the frame along the line instead of rebuilding it, so the rings do not twist.
        normal = normal - tangent * Vector3::Dot(tangent, normal);
        float nm = normal.Magnitude();
        normal = nm > 1e-6f ? normal / nm : AnyPerpendicular(tangent);
        const Vector3 binormal = Vector3::Cross(normal, tangent);
        if (i > 0) v += Vector3::Distance(points[i], points[i - 1]) * vPerUnit;

        const Vector3 centre = points[i];
        const float r = radii[i];
        const Color32 c = colours[i];
        const int base = i * ring;
        for (int j = 0; j < ring; ++j) {
            const Vector3 dir = normal * table.cosines[j] + binormal * table.sines[j];
            pos[base + j] = centre + dir * r;
            nrm[base + j] = dir;
            uv[base + j] = Vector2(table.us[j], v);
            col[base + j] = c;
        }
    }
    const int tip = n * ring;
    const float tipRadius = radii[n - 1];
    pos[tip] = points[n - 1] + tangent * tipRadius;
    nrm[tip] = tangent;
    uv[tip] = Vector2(0.5f, v + tipRadius * vPerUnit);
    col[tip] = colours[n - 1];
}

void TubeMesh::SetTube(std::span<const Vector3> points, std::span<const float> radii,
                       std::span<const Color32> colours) {
    const int before = mesh_.points;
    const int sidesBefore = mesh_.sides;
    BuildTube(points, radii, colours, settings, mesh_);
    ++version_;
    if (mesh_.points != before || mesh_.sides != sidesBefore) ++topologyVersion_;
}

} // namespace engine
