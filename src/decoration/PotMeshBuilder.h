// Pot bodies, soil and their small parts (feet, studs) swept from a profile along a PotOutline. A
// round outline gives exactly the lathe of MeshBuilder; oval and rectangular ones what a lathe can't.
#pragma once

#include <memory>
#include <vector>

#include "decoration/PotOutline.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {
class Mesh;
}

namespace Verdane {

struct PotProfilePoint {
    engine::Vector2 at;  // (offset from the outline's core, height)
    engine::Color color; // vertex colour; its alpha is how glazed the surface is (0 raw clay, 1 glaze)
};

namespace PotMeshBuilder {

/// Sweeps the profile, listed bottom to top up the outside (then over the lip and down the inside),
/// around the outline. Flat: one normal per facet, the low-poly look; otherwise smooth around the
/// ring with creases between profile segments. An end of the profile at offset 0 is closed by a flat
/// cap when the outline's core has an area (a round core closes by itself).
std::shared_ptr<engine::Mesh> Sweep(const PotOutline& a_oOutline, const std::vector<PotProfilePoint>& a_oProfile,
                                    bool a_bFlat);

/// The same mesh turned so its height runs along local z, the way soil is stored in a pot template
/// (the water surface reuses it flattened by a zero z scale).
std::shared_ptr<engine::Mesh> SoilSweep(const PotOutline& a_oOutline, const std::vector<PotProfilePoint>& a_oProfile,
                                        bool a_bFlat);

/// A small round part (a foot, a stud) of radius a_fRadius and height a_fHeight standing on the origin
/// along +y, domed (a_fDome 1) or flat-topped (0).
std::shared_ptr<engine::Mesh> Knob(float a_fRadius, float a_fHeight, float a_fDome, int a_iSegments, engine::Color a_oColour,
                                   bool a_bFlat);

/// The matrix that stands a part built along +y on a_vAt with its axis along a_vAxis.
engine::Matrix4x4 PlaceAlong(engine::Vector3 a_vAt, engine::Vector3 a_vAxis, float a_fSpinDeg = 0.0f);

} // namespace PotMeshBuilder

} // namespace Verdane
