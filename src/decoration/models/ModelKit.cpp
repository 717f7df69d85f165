/*
 * Builds low-poly models as one list of coloured triangles and turns that list into meshes. Box,
 * Loft, Rock and Disc send their faces through Triangle, which settles the winding before Raw
 * stores them; Tube lays out rings for Loft, and Lathe calls Raw directly. Raw bakes in the
 * placement and surface current at that moment, so both must be set before a part is added. Finish
 * only reads the list, splitting it by surface and shading each triangle by its position in it.
 */
#include "decoration/models/ModelKit.h"

#include <cmath>
#include <map>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c) {
    return (a + b + c) / 3.0f;
}

Vector3 Average(const std::vector<Vector3>& ring) {
    Vector3 s;
    for (Vector3 p : ring)
        s += p;
    return ring.empty() ? s : s / static_cast<float>(ring.size());
}

// Any unit vector at right angles to d.
Vector3 Perpendicular(Vector3 d) {
    // The cross product vanishes for parallel vectors, so a steep d is crossed with right instead:
    // (0, 1, 0) against up would leave no direction to normalise.
    Vector3 other = std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(d, other).Normalized();
}

// Keeps no state, so Finish can shade a triangle from its index and the seed alone, and
// neighbouring indices still get unrelated values.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// An icosahedron split detail times, on the unit sphere, with shared corners so lumps stay whole.
void Icosphere(int detail, std::vector<Vector3>& v, std::vector<std::array<uint32_t, 3>>& f) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : v)
        p = p.Normalized();
    f = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
         {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
         {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass replaces a face with four, so detail 0, 1, 2 and 3 give 20, 80, 320 and 1280
    // faces.
    for (int d = 0; d < detail; ++d) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto Mid = [&](uint32_t a, uint32_t b) {
            // Sorted so that an edge met as (a, b) by one face and (b, a) by its neighbour finds
            // the same midpoint; separate copies would be moved differently by Rock's noise and
            // open cracks.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end())
                return it->second;
            v.push_back(((v[a] + v[b]) * 0.5f).Normalized());
            return mid[key] = static_cast<uint32_t>(v.size() - 1);
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (auto [a, b, c] : f) {
            uint32_t ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
            next.insert(next.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        f = std::move(next);
    }
}

} // namespace

std::vector<Vector3> Ring(Vector3 a_vCentre, Vector3 a_u, Vector3 a_v, float a_fRadius, int a_iSides,
                          float a_fPhaseDeg) {
    std::vector<Vector3> out;
    for (int i = 0; i < a_iSides; ++i) {
        // Four sides at phase 0 fall at 0, 90, 180 and 270 degrees. The first point is not
        // repeated at the end, so users of the ring wrap the index themselves.
        float a = (a_fPhaseDeg + 360.0f * static_cast<float>(i) / static_cast<float>(a_iSides)) *
                  engine::Mathf::Deg2Rad;
        out.push_back(a_vCentre + a_u * (std::cos(a) * a_fRadius) + a_v * (std::sin(a) * a_fRadius));
    }
    return out;
}

void ModelKit::Raw(Vector3 a, Vector3 b, Vector3 c, Color a_c) {
    tris_.push_back(
        {{placement_.MultiplyPoint3x4(a), placement_.MultiplyPoint3x4(b), placement_.MultiplyPoint3x4(c)},
         a_c,
         surface_});
}

void ModelKit::Triangle(Vector3 a, Vector3 b, Vector3 c, Color a_c, Vector3 a_vHint) {
    // The winding is chosen in the part's own frame, before Raw applies the placement, so a
    // mirroring placement would turn the faces inside out.
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.SqrMagnitude() < 1e-14f)
        return; // a sliver adds nothing but a broken normal
    if (Vector3::Dot(n, a_vHint) < 0.0f)
        std::swap(b, c);
    Raw(a, b, c, a_c);
}

void ModelKit::Lathe(const std::vector<engine::Vector2>& a_profile, int a_iSides, Color a_c,
                     const Matrix4x4& a_m, float a_fPhaseDeg) {
    engine::LatheOptions o;
    o.segments = a_iSides;
    auto mesh = engine::MeshBuilder::Lathe(a_profile, o);
    // Applied right to left: the phase turn about y, then a_m, and last the placement inside Raw.
    const Matrix4x4 m = a_m * Matrix4x4::Rotate(Quaternion::Euler(0, a_fPhaseDeg, 0));
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 a = m.MultiplyPoint3x4(v[t[i]]), b = m.MultiplyPoint3x4(v[t[i + 1]]),
                c = m.MultiplyPoint3x4(v[t[i + 2]]);
        if (Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-14f)
            continue;      // the closed ends of the profile
        Raw(a, b, c, a_c); // the lathe winds outwards already; the matrix keeps that unless it mirrors
    }
}

void ModelKit::Box(Vector3 a_vCentre, Vector3 a_vSize, Color a_c, const Quaternion& a_qRot, float a_fTaper) {
    const Vector3 h = a_vSize * 0.5f;
    Vector3 p[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        // Only the upper corners shrink. A taper of 0 brings them together into a pyramid, and
        // Triangle drops the collapsed top.
        float k = sy > 0.0f ? a_fTaper : 1.0f;
        p[i] = a_vCentre + a_qRot * Vector3{sx * h.x * k, sy * h.y, sz * h.z * k};
    }
    // Corner indices of each face, with the face's outward direction.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                             {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    const Vector3 dirs[6] = {Vector3::back(),  Vector3::forward(), Vector3::left(),
                             Vector3::right(), Vector3::down(),    Vector3::up()};
    for (int f = 0; f < 6; ++f) {
        Vector3 out = a_qRot * dirs[f];
        const int* q = faces[f];
        Triangle(p[q[0]], p[q[1]], p[q[2]], a_c, out);
        Triangle(p[q[0]], p[q[2]], p[q[3]], a_c, out);
    }
}

void ModelKit::Loft(const std::vector<std::vector<Vector3>>& a_rings, Color a_c, bool a_bCaps) {
    if (a_rings.size() < 2)
        return;
    const size_t n = a_rings.front().size();
    // Uneven rings, or rings of fewer than three points, leave the whole part out without an
    // error.
    for (const auto& r : a_rings)
        if (r.size() != n || n < 3)
            return;
    for (size_t i = 0; i + 1 < a_rings.size(); ++i) {
        const auto& a = a_rings[i];
        const auto& b = a_rings[i + 1];
        // Midway between the two ring centres; the direction from here to a face's centroid serves
        // as outwards, which is why each ring must go round its own centre.
        const Vector3 axis = (Average(a) + Average(b)) * 0.5f;
        for (size_t k = 0; k < n; ++k) {
            size_t k1 = (k + 1) % n;
            Triangle(a[k], a[k1], b[k], a_c, Centroid(a[k], a[k1], b[k]) - axis);
            Triangle(a[k1], b[k1], b[k], a_c, Centroid(a[k1], b[k1], b[k]) - axis);
        }
    }
    if (!a_bCaps)
        return;
    auto Cap = [&](const std::vector<Vector3>& ring, Vector3 out) {
        Vector3 c = Average(ring);
        for (size_t k = 0; k < n; ++k)
            Triangle(c, ring[k], ring[(k + 1) % n], a_c, out);
    };
    Cap(a_rings.front(), Average(a_rings.front()) - Average(a_rings[1]));
    Cap(a_rings.back(), Average(a_rings.back()) - Average(a_rings[a_rings.size() - 2]));
}

void ModelKit::Tube(const std::vector<Vector3>& a_path, const std::vector<float>& a_radii, int a_iSides,
                    Color a_c) {
    if (a_path.size() < 2 || a_radii.empty())
        return;
    std::vector<std::vector<Vector3>> rings;
    Vector3 normal = Perpendicular((a_path[1] - a_path[0]).Normalized());
    for (size_t i = 0; i < a_path.size(); ++i) {
        // Ends use their single segment, inner points the chord between both neighbours. For
        // (0,0,0), (1,0,0), (1,1,0) the middle tangent is (0.71, 0.71, 0), so that ring halves the
        // right angle.
        Vector3 prev = a_path[i > 0 ? i - 1 : i], next = a_path[i + 1 < a_path.size() ? i + 1 : i];
        Vector3 t = (next - prev).Normalized();
        // Parallel transport keeps the rings from twisting round bends.
        normal = (normal - t * Vector3::Dot(normal, t)).Normalized();
        Vector3 binormal = Vector3::Cross(t, normal);
        // Missing radii repeat the last one: {0.1, 0.2} over three points gives 0.1, 0.2, 0.2.
        float r = a_radii[std::min(i, a_radii.size() - 1)];
        rings.push_back(Ring(a_path[i], normal, binormal, std::max(r, 1e-3f), a_iSides));
    }
    Loft(rings, a_c);
}

void ModelKit::Rock(Vector3 a_vCentre, Vector3 a_vRadii, unsigned a_iSeed, float a_fRoughness, Color a_c,
                    Color a_moss, float a_fMossAbove, int a_iDetail) {
    std::vector<Vector3> v;
    std::vector<std::array<uint32_t, 3>> f;
    Icosphere(std::clamp(a_iDetail, 0, 3), v, f);
    // One generator serves the lumps and then the vertex noise, so adding, removing or reordering
    // a draw reshapes the stones of existing seeds.
    engine::Random rng(a_iSeed);
    struct Lump {
        Vector3 dir;
        float amount;
    };
    std::vector<Lump> lumps;
    for (int i = 0; i < 7; ++i) {
        Vector3 d{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        lumps.push_back({d.SqrMagnitude() > 1e-6f ? d.Normalized() : Vector3::up(), rng.Range(-1.0f, 1.0f)});
    }
    for (Vector3& p : v) {
        float r = 1.0f;
        for (const Lump& l : lumps) {
            // A lump acts only on the half of the sphere facing it and fades with the squared
            // cosine. With roughness 0.4 and amount 1 it adds 0.2 at its centre and 0.05 at 60
            // degrees.
            float d = std::max(0.0f, Vector3::Dot(p, l.dir));
            r += a_fRoughness * l.amount * d * d * 0.5f;
        }
        r += a_fRoughness * 0.12f * rng.Range(-1.0f, 1.0f);
        // Several negative lumps can push r below zero; the floor of 0.3 keeps the point on its
        // own side of the centre, as the outward test below expects.
        p = a_vCentre + Vector3::Scale(p * std::max(0.3f, r), a_vRadii);
        p.y = std::max(p.y, 0.0f); // sits flat on the ground
    }
    for (auto [a, b, c] : f) {
        Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(n, Centroid(v[a], v[b], v[c]) - a_vCentre) < 0.0f)
            n = -n;
        // A moss colour with zero alpha turns moss off. A threshold of 0.8 takes faces within
        // about 37 degrees of up, measured before placement, so a leaning stone carries its moss
        // with it.
        bool mossy = a_moss.a > 0.0f && n.SqrMagnitude() > 0.0f && n.Normalized().y > a_fMossAbove;
        Triangle(v[a], v[b], v[c], mossy ? a_moss : a_c, n);
    }
}

void ModelKit::Disc(Vector3 a_vCentre, float a_fRadius, int a_iSides, Color a_c) {
    std::vector<Vector3> ring = Ring(a_vCentre, Vector3::right(), Vector3::forward(), a_fRadius, a_iSides);
    for (size_t k = 0; k < ring.size(); ++k)
        Triangle(a_vCentre, ring[k], ring[(k + 1) % ring.size()], a_c, Vector3::up());
}

std::array<std::shared_ptr<engine::Mesh>, kSurfaceCount> ModelKit::Finish(float a_fJitter,
                                                                          unsigned a_iSeed) const {
    std::array<std::shared_ptr<engine::Mesh>, kSurfaceCount> out;
    for (int s = 0; s < kSurfaceCount; ++s) {
        std::vector<Vector3> v, n;
        std::vector<engine::Color32> c;
        std::vector<uint32_t> t;
        for (size_t i = 0; i < tris_.size(); ++i) {
            const Tri& tri = tris_[i];
            if (static_cast<int>(tri.surface) != s)
                continue;
            Vector3 normal = Vector3::Cross(tri.p[1] - tri.p[0], tri.p[2] - tri.p[0]).Normalized();
            // The low 16 bits become h from 0 to 1: with jitter 0.1, h = 0.25 gives k = 0.95.
            // Since i counts across both surfaces, a triangle added early shifts the shades of
            // those after it.
            float h = static_cast<float>(Hash(static_cast<uint32_t>(i) * 2654435761U ^ a_iSeed) & 0xffff) /
                      65535.0f;
            float k = 1.0f + a_fJitter * (h * 2.0f - 1.0f);
            Color col{tri.c.r * k, tri.c.g * k, tri.c.b * k, 1.0f};
            for (const Vector3& p : tri.p) {
                // Each face brings three vertices of its own; a shared vertex could hold just one
                // normal and the facets would blur.
                t.push_back(static_cast<uint32_t>(v.size()));
                v.push_back(p);
                n.push_back(normal);
                c.push_back(engine::Color32::FromColor(col));
            }
        }
        // The entry for this surface stays null, so callers must check it before use.
        if (v.empty())
            continue;
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetColors(std::move(c));
        mesh->SetTriangles(std::move(t));
        out[static_cast<size_t>(s)] = mesh;
    }
    return out;
}

} // namespace Verdane::Models
