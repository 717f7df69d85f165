// Tube geometry along a polyline with per-point radii and colours (branches). The CPU side only:
// a renderer uploads TubeMeshData and can update its buffers in place while the point count holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plain vertex arrays a mesh can take as they are. Triangles are listed so that
/// Cross(v1 - v0, v2 - v0) points out of the tube.
struct TubeMeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colours;
    std::vector<uint32_t> indices;
    int points = 0; ///< point and side count the indices were made for
    int sides = 0;

    size_t vertexCount() const { return positions.size(); }
    /// Bytes of all per-vertex arrays (what a vertex-buffer upload moves).
    size_t vertexBytes() const {
        return positions.size() * (2 * sizeof(Vector3) + sizeof(Vector2) + sizeof(Color32));
    }
};

struct TubeSettings {
    int sides = 8;              ///< vertices around a ring (a seam vertex is added for the UVs)
    float uvUnitsPerV = 4.0f;   ///< world units of length per 1.0 of the v coordinate
};

/// Ring of sides + 1 vertices per point and one tip vertex that closes the end; no tube below two
/// points. Depends on the point count only, so buffers keep their size while a branch thickens.
int TubeVertexCount(int points, int sides);
int TubeIndexCount(int points, int sides);

/// Fills out with the tube through points. radii and colours have one entry per point. Coincident
/// points (a tip that has not started to grow) are allowed and give finite geometry.
/// Indices are rewritten only when the point count or side count changed since the last build into
/// the same out, which is what lets a renderer keep its index buffer.
void BuildTube(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours,
               const TubeSettings& settings, TubeMeshData& out);

/// The tube-mesh component of a drawn polyline: holds the generated data and counts rebuilds, so a
/// renderer re-uploads vertices when version() moved and indices when topologyVersion() moved.
class TubeMesh : public Component {
public:
    TubeSettings settings;

    void SetTube(std::span<const Vector3> points, std::span<const float> radii, std::span<const Color32> colours);
    const TubeMeshData& mesh() const { return mesh_; }
    uint64_t version() const { return version_; }
    uint64_t topologyVersion() const { return topologyVersion_; }

private:
    TubeMeshData mesh_;
    uint64_t version_ = 0;
    uint64_t topologyVersion_ = 0;
};

} // namespace engine
