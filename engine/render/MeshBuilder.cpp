/*
 * Builds meshes on the CPU, either from formulas or from other meshes. Apart from ScreenGrid and
 * Transform, the builders gather vertices through the local Arrays, whose Add returns the index
 * that triangles refer to, and finish with Make, which moves everything into a new Mesh.
 * ScreenGrid fills a mesh directly with positions and triangles alone, and Transform edits the
 * mesh it is given. The generated shapes wind counter-clockwise as seen from the side they face,
 * so a change to the order of vertices has to be matched in the index lists.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine::MeshBuilder {

namespace {

// Parallel vertex arrays plus an index list. Add pushes to all four vertex arrays at once, so
// entry i of each describes the same vertex and v.size() is the next index.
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
    // Moves the arrays out, so it has to be the last call on an Arrays. With nothing added it
    // still returns a mesh, not null.
    std::shared_ptr<Mesh> Make() {
        auto m = std::make_shared<Mesh>();
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetColors(std::move(c));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// Angle 0 lies on +x and a quarter turn on +z; the index orders of the lathes depend on this
// direction.
Vector3 Ring(float r, float h, float angle) { return {r * std::cos(angle), h, r * std::sin(angle)}; }

// Normal of a profile segment from (r0,h0) to (r1,h1), in the radial plane: outward when the
// profile climbs the outside.
Vector2 ProfileNormal(Vector2 a, Vector2 b) {
    Vector2 d{b.x - a.x, b.y - a.y};
    // A quarter turn of the direction points a climbing wall outward: (1,0) to (1,2) gives d =
    // (0,2) and nrm = (2,0), normalised to (1,0).
    Vector2 nrm{d.y, -d.x};
    float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y);
    // Two equal points have no direction; straight up stands in and avoids a division by zero.
    return len > 1e-9f ? Vector2{nrm.x / len, nrm.y / len} : Vector2{0.0f, 1.0f};
}

// Points past the end of profileColors take the single colour, so an empty or short list works.
Color32 ProfileColor(const LatheOptions& o, size_t i) {
    return Color32::FromColor(i < o.profileColors.size() ? o.profileColors[i] : o.color);
}

// Each profile segment gets its own strip of vertex pairs, lower point first. Neighbouring strips
// share no vertices, which keeps the crease between them, while inside a strip the normal turns
// with the angle.
void LatheSmooth(const std::vector<Vector2>& p, const LatheOptions& o, Arrays& a) {
    const int seg = o.segments;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Vector2 pn = ProfileNormal(p[i], p[i + 1]);
        uint32_t base = static_cast<uint32_t>(a.v.size());
        // Runs to seg inclusive: the last pair repeats the first position with u = 1 instead of 0,
        // so the texture does not run backwards across the closing quad. With 24 segments a strip
        // has 50 vertices.
        for (int s = 0; s <= seg; ++s) {
            float ang = 2.0f * Mathf::PI * s / seg;
            Vector3 radial{std::cos(ang), 0.0f, std::sin(ang)};
            Vector3 nn = Vector3{radial.x * pn.x, pn.y, radial.z * pn.x}.Normalized();
            float u = static_cast<float>(s) / seg;
            a.Add(Ring(p[i].x, p[i].y, ang), nn, {u, static_cast<float>(i) / (p.size() - 1)}, ProfileColor(o, i));
            a.Add(Ring(p[i + 1].x, p[i + 1].y, ang), nn, {u, static_cast<float>(i + 1) / (p.size() - 1)},
                  ProfileColor(o, i + 1));
        }
        for (int s = 0; s < seg; ++s) {
            uint32_t k = base + 2 * s;
            // Counter-clockwise seen from outside.
            a.t.insert(a.t.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
}

// Every quad owns four vertices with one normal, and its uv spans 0 to 1 per quad instead of once
// round the shape.
void LatheFlat(const std::vector<Vector2>& p, const LatheOptions& o, Arrays& a) {
    const int seg = o.segments;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        for (int s = 0; s < seg; ++s) {
            float a0 = 2.0f * Mathf::PI * s / seg, a1 = 2.0f * Mathf::PI * (s + 1) / seg;
            Vector3 q[4] = {Ring(p[i].x, p[i].y, a0), Ring(p[i].x, p[i].y, a1), Ring(p[i + 1].x, p[i + 1].y, a0),
                            Ring(p[i + 1].x, p[i + 1].y, a1)};
            Vector3 nn = Vector3::Cross(q[2] - q[0], q[1] - q[0]);
            // When the lower radius is 0, q[0] and q[1] coincide and the first product vanishes.
            // The edges at q[2] still span the remaining triangle, and this operand order keeps
            // the normal outward.
            if (nn.SqrMagnitude() < 1e-12f) nn = Vector3::Cross(q[3] - q[2], q[1] - q[2]); // closed bottom
            nn = nn.SqrMagnitude() > 1e-12f ? nn.Normalized() : Vector3::up();
            Color32 c0 = ProfileColor(o, i), c1 = ProfileColor(o, i + 1);
            uint32_t k0 = a.Add(q[0], nn, {0, 0}, c0), k1 = a.Add(q[1], nn, {1, 0}, c0);
            uint32_t k2 = a.Add(q[2], nn, {0, 1}, c1), k3 = a.Add(q[3], nn, {1, 1}, c1);
            a.t.insert(a.t.end(), {k0, k2, k1, k2, k3, k1});
        }
    }
}

} // namespace

std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, const LatheOptions& options) {
    Arrays a;
    // Too few points or segments give an empty mesh, whereas Sphere and Disc raise their counts to
    // a minimum.
    if (profile.size() < 2 || options.segments < 3) return a.Make();
    if (options.flatShading) LatheFlat(profile, options, a);
    else LatheSmooth(profile, options, a);
    return a.Make();
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, bool insideOut) {
    Arrays a;
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * r / rings; // 0 at the top
        // As in LatheSmooth, the seam column is stored twice, with u = 0 and u = 1.
        for (int s = 0; s <= segments; ++s) {
            float th = 2.0f * Mathf::PI * s / segments;
            Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            a.Add(n * radius, insideOut ? n * -1.0f : n,
                  {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings}, {255, 255, 255, 255});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Each cell becomes two triangles. At a pole a whole row shares one position, so one
            // of the two collapses there and the other closes the cap.
            uint32_t k = r * row + s;
            // The winding is swapped together with the negated normals, so the front faces look
            // inward.
            if (insideOut) a.t.insert(a.t.end(), {k, k + row, k + 1, k + 1, k + row, k + row + 1});
            else a.t.insert(a.t.end(), {k, k + 1, k + row, k + 1, k + row + 1, k + row});
        }
    return a.Make();
}

std::shared_ptr<Mesh> ScreenGrid(int columns, int rows) {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            v.emplace_back(-1.0f + 2.0f * static_cast<float>(c) / static_cast<float>(columns),
                           -1.0f + 2.0f * static_cast<float>(r) / static_cast<float>(rows), 0.0f);
    // A row holds columns + 1 corners, shared by adjoining cells: with 2 columns, at(1, 1) is 1 *
    // 3 + 1 = 4.
    const auto at = [columns](int c, int r) { return static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            t.insert(t.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)});
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetTriangles(std::move(t));
    return m;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    Arrays a;
    float hw = width * 0.5f, hh = height * 0.5f;
    Vector3 n{0, 0, 1};
    a.Add({-hw, -hh, 0}, n, {0, 0}, {255, 255, 255, 255});
    a.Add({hw, -hh, 0}, n, {1, 0}, {255, 255, 255, 255});
    a.Add({-hw, hh, 0}, n, {0, 1}, {255, 255, 255, 255});
    a.Add({hw, hh, 0}, n, {1, 1}, {255, 255, 255, 255});
    // Both triangles share the diagonal 1-2 and run counter-clockwise seen from +z.
    a.t = {0, 1, 2, 2, 1, 3};
    return a.Make();
}

// Vertex 0 is the centre, followed by rings of exactly segments vertices. The uv is a flat
// projection from above, so no seam column is needed and the last spoke joins the first by the
// modulo below.
std::shared_ptr<Mesh> Disc(float radius, int segments, Color centre, Color rim, int rings) {
    Arrays a;
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    a.Add({0, 0, 0}, Vector3::up(), {0.5f, 0.5f}, Color32::FromColor(centre));
    for (int r = 1; r <= rings; ++r) {
        float f = static_cast<float>(r) / rings;
        // Smoothstep falloff so a blob has no visible rings.
        float w = f * f * (3.0f - 2.0f * f);
        // With 4 rings the first has f = 0.25 and w = 0.15625, still near the centre colour; the
        // last has w = 1, the rim colour.
        Color32 col = Color32::FromColor(Color::Lerp(centre, rim, w));
        for (int s = 0; s < segments; ++s) {
            float th = 2.0f * Mathf::PI * s / segments;
            float x = std::cos(th) * f, z = std::sin(th) * f;
            a.Add({x * radius, 0, z * radius}, Vector3::up(), {0.5f + 0.5f * x, 0.5f + 0.5f * z}, col);
        }
    }
    // Rings count from 1, after the centre vertex: with 8 segments, ring 2 starts at index 9.
    auto ringStart = [&](int r) { return static_cast<uint32_t>(1 + (r - 1) * segments); };
    for (int s = 0; s < segments; ++s) {
        uint32_t i0 = ringStart(1) + s, i1 = ringStart(1) + (s + 1) % segments;
        a.t.insert(a.t.end(), {0, i1, i0}); // counter-clockwise seen from +y
    }
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a0 = ringStart(r) + s, a1 = ringStart(r) + (s + 1) % segments;
            uint32_t b0 = ringStart(r + 1) + s, b1 = ringStart(r + 1) + (s + 1) % segments;
            a.t.insert(a.t.end(), {a0, a1, b0, b0, a1, b1});
        }
    return a.Make();
}

void Transform(Mesh& mesh, const Matrix4x4& m) {
    // The inverse transpose keeps normals perpendicular under uneven scale: doubling y turns the
    // direction (1,1,0) into (1,0.5,0), where the plain matrix would give (1,2,0).
    Matrix4x4 normalM = m.Inverse().Transpose();
    for (Vector3& v : mesh.EditVertices()) v = m.MultiplyPoint3x4(v);
    for (Vector3& n : mesh.EditNormals()) n = normalM.MultiplyVector(n).Normalized();
    mesh.MarkModified();
}

} // namespace engine::MeshBuilder

namespace engine::MeshBuilder {

std::shared_ptr<Mesh> Faceted(const Mesh& mesh) {
    Arrays a;
    const auto& v = mesh.vertices();
    const auto& tri = mesh.triangles();
    // Testing i + 2 drops an incomplete last triangle and handles an empty list, where size() - 2
    // would wrap round.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vector3 p[3] = {v[tri[i]], v[tri[i + 1]], v[tri[i + 2]]};
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        // A triangle without area has no normal of its own, so it gets up.
        n = n.SqrMagnitude() > 1e-20f ? n.Normalized() : Vector3::up();
        for (int k = 0; k < 3; ++k) {
            uint32_t src = tri[i + k];
            // Attribute arrays may be shorter than the vertices or empty, as ScreenGrid leaves
            // them, hence the test per vertex.
            Vector2 uv = src < mesh.uv().size() ? mesh.uv()[src] : Vector2{};
            Color32 c = src < mesh.colors().size() ? mesh.colors()[src] : Color32{255, 255, 255, 255};
            a.t.push_back(a.Add(p[k], n, uv, c));
        }
    }
    return a.Make();
}

std::shared_ptr<Mesh> Merge(const std::vector<std::pair<const Mesh*, Matrix4x4>>& parts) {
    Arrays a;
    for (const auto& [mesh, m] : parts) {
        if (!mesh) continue;
        // Taken before this part's vertices are added, since its indices count from 0: after a
        // part of 4 vertices, index 0 becomes 4.
        const uint32_t base = static_cast<uint32_t>(a.v.size());
        Matrix4x4 nm = m.Inverse().Transpose();
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            // A missing normal becomes up in the merged space; the part's matrix does not turn it.
            Vector3 n = i < mesh->normals().size() ? nm.MultiplyVector(mesh->normals()[i]).Normalized() : Vector3::up();
            Vector2 uv = i < mesh->uv().size() ? mesh->uv()[i] : Vector2{};
            Color32 c = i < mesh->colors().size() ? mesh->colors()[i] : Color32{255, 255, 255, 255};
            a.Add(m.MultiplyPoint3x4(mesh->vertices()[i]), n, uv, c);
        }
        for (uint32_t t : mesh->triangles()) a.t.push_back(base + t);
    }
    return a.Make();
}

} // namespace engine::MeshBuilder
