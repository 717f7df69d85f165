#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/TubeMesh.h"

using namespace engine;

namespace {

struct Line {
    std::vector<Vector3> points;
    std::vector<float> radii;
    std::vector<Color32> colours;
};

// A bent line: up, then leaning over, with a radius that tapers.
Line BentLine(int n) {
    Line l;
    Vector3 p{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        l.points.push_back(p);
        l.radii.push_back(2.0f - 1.5f * static_cast<float>(i) / static_cast<float>(n));
        l.colours.push_back(Color32(static_cast<uint8_t>(i), 10, 20, 255));
        p += i < n / 2 ? Vector3(0, 1, 0) : Vector3(0.6f, 0.8f, 0);
    }
    return l;
}

struct Built {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colours;
    std::vector<uint32_t> indices;
    Bounds bounds;
    size_t vertexCount() const { return positions.size(); }
};

Built Build(const Line& l, int sides = 8) {
    Mesh m;
    TubeSettings s;
    s.sides = sides;
    BuildTube(l.points, l.radii, l.colours, s, m);
    return {m.vertices(), m.normals(), m.uv(), m.colors(), m.triangles(), m.bounds()};
}

using Key = std::tuple<long, long, long>;
Key Weld(Vector3 v) {
    return {std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)};
}

} // namespace

TEST(TubeMesh, CountsDependOnPointCountOnly) {
    for (int n : {0, 1}) {
        Built m = Build(BentLine(n));
        EXPECT_EQ(m.vertexCount(), 0u);
        EXPECT_TRUE(m.indices.empty());
    }
    Line thin = BentLine(12), thick = BentLine(12);
    for (float& r : thick.radii) r *= 5.0f;
    Built a = Build(thin), b = Build(thick);
    EXPECT_EQ(a.vertexCount(), static_cast<size_t>(TubeVertexCount(12, 8)));
    EXPECT_EQ(a.vertexCount(), 12u * 9u + 1u);
    EXPECT_EQ(a.indices.size(), static_cast<size_t>(TubeIndexCount(12, 8)));
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.vertexCount(), b.vertexCount());
    for (uint32_t i : a.indices) EXPECT_LT(i, a.vertexCount());
}

TEST(TubeMesh, RingsSitOnTheRadiusWithUnitNormalsAcrossTheLine) {
    Line l = BentLine(10);
    Built m = Build(l);
    const int ring = 9;
    float lastV = -1.0f;
    for (int i = 0; i < 10; ++i) {
        Vector3 prev = l.points[std::max(i - 1, 0)], next = l.points[std::min(i + 1, 9)];
        Vector3 t = (next - prev).Normalized();
        for (int j = 0; j < ring; ++j) {
            size_t k = static_cast<size_t>(i * ring + j);
            Vector3 n = m.normals[k];
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(Vector3::Dot(n, t), 0.0f, 1e-5f);
            EXPECT_NEAR(Vector3::Distance(m.positions[k], l.points[i]), l.radii[i], 1e-5f);
            EXPECT_NEAR(Vector3::Dot(m.positions[k] - l.points[i], n), l.radii[i], 1e-5f);
            EXPECT_EQ(m.colours[k], l.colours[i]);
        }
        EXPECT_GT(m.uvs[static_cast<size_t>(i * ring)].y, lastV);
        lastV = m.uvs[static_cast<size_t>(i * ring)].y;
        EXPECT_FLOAT_EQ(m.uvs[static_cast<size_t>(i * ring)].x, 0.0f);
        EXPECT_FLOAT_EQ(m.uvs[static_cast<size_t>(i * ring + 8)].x, 1.0f);
    }
    // v runs with the length: one unit of length is a quarter of v by default.
    EXPECT_NEAR(m.uvs[static_cast<size_t>(ring)].y, 0.25f, 1e-6f);
}

TEST(TubeMesh, ClosedAtTheTipOpenAtTheBaseAndFacingOut) {
    Line l = BentLine(7);
    Built m = Build(l, 6);
    // Weld by position (the UV seam duplicates a column), then count how often each edge is used:
    // only the base ring may be a border.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            Key a = Weld(m.positions[m.indices[t + e]]), b = Weld(m.positions[m.indices[t + (e + 1) % 3]]);
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
        // Outward: the face normal leans the same way as the smooth vertex normals.
        Vector3 p0 = m.positions[m.indices[t]], p1 = m.positions[m.indices[t + 1]], p2 = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(p1 - p0, p2 - p0);
        Vector3 smooth = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(Vector3::Dot(face, smooth), 0.0f) << "triangle " << t / 3;
    }
    int border = 0;
    for (auto& [edge, uses] : edges) {
        EXPECT_LE(uses, 2);
        if (uses == 1) ++border;
    }
    EXPECT_EQ(border, 6);
    // The tip vertex caps the end one radius beyond the last point.
    Vector3 tip = m.positions.back();
    EXPECT_NEAR(Vector3::Distance(tip, l.points.back()), l.radii.back(), 1e-5f);
}

TEST(TubeMesh, CoincidentPointsGiveFiniteGeometry) {
    // A freshly started branch: the tip still sits on its base, radii are zero.
    Line l;
    l.points = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    l.radii = {0, 0, 0};
    l.colours.assign(3, Color32(0, 0, 0, 255));
    Built m = Build(l);
    for (size_t k = 0; k < m.vertexCount(); ++k) {
        EXPECT_TRUE(std::isfinite(m.positions[k].x) && std::isfinite(m.positions[k].y) && std::isfinite(m.positions[k].z));
        EXPECT_NEAR(m.normals[k].Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(TubeMesh, ComponentRebuildsInPlaceAndCountsVersions) {
    TubeMesh tube;
    Line l = BentLine(5);
    tube.SetTube(l.points, l.radii, l.colours);
    const Vector3* storage = tube.mesh().vertices().data();
    const uint64_t topology = tube.topologyVersion(), meshTopology = tube.mesh().topologyVersion();
    const uint64_t meshVersion = tube.mesh().version();
    for (float& r : l.radii) r += 0.5f;
    tube.SetTube(l.points, l.radii, l.colours);
    EXPECT_EQ(tube.version(), 2u);
    EXPECT_EQ(tube.topologyVersion(), topology);
    EXPECT_EQ(tube.mesh().topologyVersion(), meshTopology) << "a thicker tube keeps its GPU indices";
    EXPECT_GT(tube.mesh().version(), meshVersion) << "but its vertices are uploaded again";
    EXPECT_EQ(tube.mesh().vertices().data(), storage);
    Line longer = BentLine(6);
    tube.SetTube(longer.points, longer.radii, longer.colours);
    EXPECT_EQ(tube.topologyVersion(), topology + 1);
    EXPECT_GT(tube.mesh().topologyVersion(), meshTopology);
    EXPECT_EQ(tube.mesh().triangles().size(), static_cast<size_t>(TubeIndexCount(6, 8)));
    // The bounds are the points' box grown by the radii: every vertex inside, and snug.
    const Bounds& b = tube.mesh().bounds();
    for (const Vector3& p : tube.mesh().vertices())
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(p[a], b.min()[a] - 1e-4f);
            EXPECT_LE(p[a], b.max()[a] + 1e-4f);
        }
    EXPECT_NEAR(b.max().y, longer.points.back().y + longer.radii.back(), 0.6f);
}

// A trunk's flare widens the rings near its first point, most at the base, with buttresses that
// stand out at their angles; above the flare the rings are the plain tube's, and the bounds hold it.
TEST(TubeMesh, FlareWidensTheBaseIntoRootsAndEndsAtItsHeight) {
    Line l = BentLine(20);
    for (float& r : l.radii) r = 2.0f;
    Mesh plain, flared;
    TubeSettings s;
    BuildTube(l.points, l.radii, l.colours, s, plain);
    s.flare = {3.0f, 0.6f, 4, 0.5f}; // up to 6 units, 60% wider at the base, four buttresses
    BuildTube(l.points, l.radii, l.colours, s, flared);
    const int ring = s.sides + 1;
    auto distance = [&](const Mesh& m, int point, int j) {
        const Vector3 d = m.vertices()[static_cast<size_t>(point * ring + j)] - l.points[static_cast<size_t>(point)];
        return d.Magnitude();
    };
    // At the base: a buttress (j = 0 lies at angle 0, a lobe's crest) and between two (j = 1 of 8 sides
    // is 45 degrees, where cos(4 * 45) < 0: no buttress).
    EXPECT_NEAR(distance(flared, 0, 0), 2.0f * (1.0f + 0.6f + 0.5f), 1e-3f);
    EXPECT_NEAR(distance(flared, 0, 1), 2.0f * 1.6f, 1e-3f);
    // Narrower with height, the plain tube from the flare's height on.
    EXPECT_LT(distance(flared, 3, 1), distance(flared, 1, 1));
    EXPECT_GT(distance(flared, 3, 1), 2.0f);
    for (int i = 6; i < 20; ++i)
        for (int j = 0; j < ring; ++j) EXPECT_NEAR(distance(flared, i, j), distance(plain, i, j), 1e-4f) << i;
    // The swelling's normals lean up the trunk, and the bounds hold every vertex.
    EXPECT_GT(flared.normals()[1].y, 0.2f);
    for (const Vector3& v : flared.vertices()) {
        EXPECT_TRUE(flared.bounds().Contains(v)) << v.x << " " << v.y << " " << v.z;
    }
    EXPECT_EQ(flared.triangles(), plain.triangles());
}
