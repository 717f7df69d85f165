// Procedural leaf-cluster geometry in the cluster's own units (about a third of a unit across; the
// cluster's scale, up to 100, sizes it on the tree). A species describes its foliage as lobes, solid
// ellipsoids or cones around the branch tip; the core mesh is those lobes, and the outline leaves
// are cards scattered over their surfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "simulation/LeafType.h"

namespace engine {
class Mesh;
}

namespace Verdane {

struct LeafLobe {
    enum class Kind { Ellipsoid, Cone };
    Kind kind = Kind::Ellipsoid;
    engine::Vector3 centre; // a cone's centre is the middle of its base
    engine::Vector3 radii;  // a cone: (base radius, height, base radius)
    float shade = 1.0f;     // brightness of this lobe against its neighbours
};

/// How the foliage is laid out. Shapes: "cloud" (clumped balls), "umbrella" (flat pads),
/// "tiers" (stacked cones), "curtain" (a dome with hanging lobes).
struct LeafShapeSpec {
    std::string shape = "cloud";
    uint32_t seed = 1;
    int lobes = 7;
    float radius = 0.3f;   // reach of the lobes from the tip
    float flatten = 0.8f;  // height of a lobe against its width
    float lobeSize = 0.5f; // lobe radius as a share of radius
    float width = 1.0f;    // sideways spread of the lobes
    float lift = 0.06f;    // how far above the tip the foliage sits
    float jitter = 0.12f;  // unevenness of the surfaces
    int tiers = 4;         // "tiers"
    float height = 1.2f;   // "tiers": height as a share of radius
    float hang = 0.0f;     // "curtain": length of the hanging lobes as a share of radius
};

/// How the outline leaves sit on the lobes. Shapes: "cards" (leaves facing out), "needles"
/// (sprays lying along the slope), "strands" (long hanging cards).
struct LeafOutlineSpec {
    std::string shape = "cards";
    uint32_t seed = 2;
    int count = 50;
    float size = 0.12f;    // card width
    float length = 1.0f;   // card length against its width ("strands": against radius)
    float tilt = 0.35f;    // how far the cards stand out of the surface
    float lowest = -0.35f; // cards go no lower on a lobe than this (−1 bottom, 1 top)
};

namespace LeafMeshes {

std::vector<LeafLobe> MakeLobes(const LeafShapeSpec& a_oSpec);
std::shared_ptr<engine::Mesh> CoreShape(const std::vector<LeafLobe>& a_oLobes, const LeafShapeSpec& a_oSpec);
std::shared_ptr<engine::Mesh> OutlineLeaves(const std::vector<LeafLobe>& a_oLobes, const LeafOutlineSpec& a_oSpec);
/// One sphere around each of the largest lobes: a hit shape for species that author none.
std::vector<LeafColliderShape> CollidersFor(const std::vector<LeafLobe>& a_oLobes, int a_iMaxSpheres = 4);

} // namespace LeafMeshes

} // namespace Verdane
