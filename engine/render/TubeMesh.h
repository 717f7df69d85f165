// Tube geometry along a polyline with per-point radii and colours (branches), built straight into
// a Mesh that renderers draw as it is: the GPU copy updates its vertices in place and keeps its
// indices while the point count holds.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// A widening at the tube's first point, as a trunk spreads into its roots. Off while height is 0.
struct TubeFlare {
    float height = 0.0f;    ///< how far up it reaches, in multiples of the first point's radius
    float spread = 0.0f;    ///< extra radius at the base, as a fraction of the radius there
    int roots = 0;          ///< buttresses round the base
    float rootDepth = 0.0f; ///< how far they stand out at the base, as a fraction of the radius

    bool operator==(const TubeFlare&) const = default;
};

struct TubeSettings {
    int sides = 8;              ///< vertices around a ring (a seam vertex is added for the UVs)
    float uvUnitsPerV = 4.0f;   ///< world units of length per 1.0 of the v coordinate
    TubeFlare flare;
};

/// Ring of sides + 1 vertices per point and one tip vertex that closes the end; no tube below two
/// points. Depends on the point count only, so buffers keep their size while a branch thickens.
int TubeVertexCount(int points, int sides);
int TubeIndexCount(int points, int sides);

/// Fills out with the tube through points. radii and colours have one entry per point. Coincident
/// points (a tip that has not started to grow) are allowed and give finite geometry.
/// Without writeIndices, out must hold the last build of the same point and side count: only what
/// moves is written (positions, normals, v, changed colours), and the triangles are kept, which is
/// what lets a renderer keep its index buffer.
void BuildTube(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours,
               const TubeSettings& settings, Mesh& out, bool writeIndices = true);

/// The tube-mesh component of a drawn polyline: holds the generated mesh (which a renderer draws
/// without a copy) and counts rebuilds; topologyVersion() moves only when the indices were rewritten.
class TubeMesh : public Component {
public:
    TubeMesh();

    TubeSettings settings;

    void SetTube(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours);
    const Mesh& mesh() const { return *mesh_; }
    uint64_t version() const { return version_; }
    uint64_t topologyVersion() const { return topologyVersion_; }

private:
    std::shared_ptr<Mesh> mesh_;
    int points_ = -1; // what the indices were written for
    int sides_ = -1;
    uint64_t version_ = 0;
    uint64_t topologyVersion_ = 0;
};

} // namespace engine
