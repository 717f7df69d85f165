/*
 * Composes ModelKit's primitives into pieces for reuse: a lathed roof with optional tube tips, a
 * cane with raised collars, and a sphere made from an unroughened rock. Everything lands in the
 * caller's kit under its current placement and surface.
 */
#include "decoration/models/ModelParts.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Verdane::Models {

using engine::Color;
using engine::Vector3;

Vector3 Corner(int a_i, int a_iSides, float a_fRadius, float a_fY, float a_fPhaseDeg) {
    // The phase is subtracted because a positive turn about y carries +x towards -z. Corner 0 of
    // four at phase 45 sits at -45 degrees: x = 0.71 r, z = -0.71 r.
    float a = (360.0f * static_cast<float>(a_i) / static_cast<float>(a_iSides) - a_fPhaseDeg) *
              engine::Mathf::Deg2Rad;
    return {std::cos(a) * a_fRadius, a_fY, std::sin(a) * a_fRadius};
}

void FlaredRoof(ModelKit& a_kit, const RoofShape& s, Color a_roof, Color a_tips) {
    const float lift = s.rise * 0.18f; // the eaves curve up towards their edge
    const float edge = s.y + lift;
    // Runs out along the underside, up the edge and back in over the top, the order Lathe needs
    // for outward faces. The default shape peaks at 0.27 + 0.5 + 1.5 = 2.27.
    a_kit.Lathe({{0, s.y},
                 {s.inner, s.y},
                 {s.outer * 0.8f, s.y + lift * 0.35f},
                 {s.outer, edge},
                 {s.outer, edge + s.thickness},
                 {s.outer * 0.75f, edge + s.thickness + s.rise * 0.25f},
                 {s.inner * 0.9f, edge + s.thickness + s.rise * 0.7f},
                 {s.inner * 0.35f, edge + s.thickness + s.rise},
                 {0, edge + s.thickness + s.rise}},
                s.sides, a_roof, engine::Matrix4x4::identity(), s.phase);
    if (s.tipLength <= 0.0f)
        return;
    for (int i = 0; i < s.sides; ++i) {
        Vector3 root = Corner(i, s.sides, s.outer * 0.97f, edge + s.thickness * 0.5f, s.phase);
        Vector3 out{root.x, 0, root.z};
        out = out.Normalized();
        Vector3 tip = root + out * (s.tipLength * 0.7f) + Vector3::up() * (s.tipLength * 0.8f);
        a_kit.Tube({root, root + out * (s.tipLength * 0.45f) + Vector3::up() * (s.tipLength * 0.2f), tip},
                   {s.thickness * 0.55f, s.thickness * 0.4f, s.thickness * 0.18f}, 5, a_tips);
    }
}

void Bamboo(ModelKit& a_kit, Vector3 a, Vector3 b, float a_fRadius, Color a_stem, Color a_node,
            float a_fNodeSpacing) {
    a_kit.Tube({a, b}, {a_fRadius}, 7, a_stem);
    const float length = Vector3::Distance(a, b);
    // Zero spacing would never advance the loop below, and zero length would divide by zero.
    if (a_fNodeSpacing <= 0.0f || length <= 0.0f)
        return;
    const Vector3 dir = (b - a) / length;
    // A cane of length 4.4 with spacing 1.5 gets nodes at 0.9, 2.4 and 3.9, the limit being 3.95.
    for (float d = a_fNodeSpacing * 0.6f; d < length - a_fNodeSpacing * 0.3f; d += a_fNodeSpacing) {
        Vector3 p = a + dir * d;
        a_kit.Tube({p - dir * (a_fRadius * 0.25f), p + dir * (a_fRadius * 0.25f)}, {a_fRadius * 1.18f}, 7,
                   a_node);
    }
}

void Ball(ModelKit& a_kit, Vector3 a_vCentre, float a_fRadius, Color a_c, int a_iDetail) {
    // A smooth rock well above the ground is a ball: nothing gets cut flat.
    const Vector3 lift{0, a_fRadius * 4.0f, 0};
    const engine::Matrix4x4 keep = a_kit.placement();
    // Rock flattens whatever falls below its own y = 0. A ball of radius 0.5 is built around y =
    // 2, reaching down to 1.5, and this translation takes the 2 away again.
    a_kit.SetPlacement(keep * engine::Matrix4x4::Translate(a_vCentre - lift));
    a_kit.Rock(lift, {a_fRadius, a_fRadius, a_fRadius}, 1, 0.0f, a_c, Color::clear(), 2.0f, a_iDetail);
    a_kit.SetPlacement(keep);
}

} // namespace Verdane::Models
