// Procedural shapes for the garden scene: lathed pots and soil, spheres, quads and discs.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

struct LatheOptions {
    int segments = 24;
    // Faceted around the axis too (the low-poly look); otherwise smooth around, with creases
    // only between profile segments.
    bool flatShading = false;
    Color color = Color::white(); // vertex colour
    // Per profile point vertex colours (optional; same length as the profile).
    std::vector<Color> profileColors;
};

namespace MeshBuilder {

// Turns a profile of (radius, height) points, listed bottom to top, around the y axis.
// Outward-facing when the profile runs up the outside; a point with radius 0 closes the shape.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, const LatheOptions& options = {});
std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, bool insideOut = false);
// In the XY plane facing +z, centred on the origin.
std::shared_ptr<Mesh> Quad(float width, float height);
// A grid of columns x rows cells whose x and y are clip-space coordinates covering the whole
// screen (-1..1), for shaders that draw it as it is (full-screen backgrounds that work their colour
// out at the corners); its renderer is best never culled.
std::shared_ptr<Mesh> ScreenGrid(int columns, int rows);
// In the XZ plane facing +y; the colour runs from the centre to the rim (a soft blob when the
// rim is transparent).
std::shared_ptr<Mesh> Disc(float radius, int segments, Color centre, Color rim, int rings = 1);
// Applies a matrix to positions and normals in place.
void Transform(Mesh& mesh, const Matrix4x4& m);
// A copy with no shared vertices and one normal per face: the faceted low-poly look.
std::shared_ptr<Mesh> Faceted(const Mesh& mesh);
// One mesh holding all parts (each placed by its matrix), attributes padded where missing.
std::shared_ptr<Mesh> Merge(const std::vector<std::pair<const Mesh*, Matrix4x4>>& parts);

} // namespace MeshBuilder
} // namespace engine
