// Parts several models share: flared roofs, bamboo, little people.
#pragma once

#include "decoration/models/ModelKit.h"

namespace Verdane::Models {

/// The corner i of a regular polygon of the given sides about the y axis at height y, turned by
/// phase as ModelKit::Lathe turns its sides.
engine::Vector3 Corner(int a_i, int a_iSides, float a_fRadius, float a_fY, float a_fPhaseDeg);

struct RoofShape {
    float y = 0.0f;         // underside at the eaves' root
    float inner = 1.0f;     // radius where the roof meets what it covers
    float outer = 3.0f;     // radius of the eaves
    float thickness = 0.5f; // of the eaves' edge
    float rise = 1.5f;      // from the eaves up to the top
    int sides = 4;
    float phase = 45.0f;
    float tipLength = 0.0f; // upturned corner tips (0: none)
};
/// A roof whose eaves sweep out and a little up, with upturned corners.
void FlaredRoof(ModelKit& a_kit, const RoofShape& a_shape, engine::Color a_roof, engine::Color a_tips);

/// A bamboo cane from a to b with a raised node every spacing units.
void Bamboo(ModelKit& a_kit, engine::Vector3 a, engine::Vector3 b, float a_fRadius, engine::Color a_stem,
            engine::Color a_node, float a_fNodeSpacing);

/// A small sphere of the given radius (heads, floats, berries).
void Ball(ModelKit& a_kit, engine::Vector3 a_vCentre, float a_fRadius, engine::Color a_c, int a_iDetail = 1);

} // namespace Verdane::Models
