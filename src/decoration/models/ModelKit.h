// A small modelling kit for the garden's hand-made objects: lathed, boxed, lofted, tubed and
// rock-like parts, each one colour, gathered into faceted low-poly meshes (one per surface kind)
// in the model's own frame: y up, the ground at y = 0, the front towards +z.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace Verdane::Models {

/// The kinds of surface a model is made of; each becomes its own renderer.
enum class Surface { Body = 0, Glow = 1 };
inline constexpr int kSurfaceCount = 2;

class ModelKit {
  public:
    /// Parts added from now on go to this surface.
    void SetSurface(Surface a_eSurface) { surface_ = a_eSurface; }
    /// Parts added from now on are placed by this matrix (applied after the part's own placement).
    void SetPlacement(const engine::Matrix4x4& a_m) { placement_ = a_m; }
    void ResetPlacement() { placement_ = engine::Matrix4x4::identity(); }
    const engine::Matrix4x4& placement() const { return placement_; }

    /// A profile of (radius, height) points, bottom to top up the outside, turned about the y axis
    /// with the given number of sides, placed by m. phaseDeg turns the first side (45 squares a
    /// four-sided lathe with the axes).
    void Lathe(const std::vector<engine::Vector2>& a_profile, int a_iSides, engine::Color a_c,
               const engine::Matrix4x4& a_m = engine::Matrix4x4::identity(), float a_fPhaseDeg = 0.0f);
    /// A box of the given full size around its centre, turned by rot; the top face is scaled by
    /// taper (1: straight sides).
    void Box(engine::Vector3 a_vCentre, engine::Vector3 a_vSize, engine::Color a_c,
             const engine::Quaternion& a_qRot = engine::Quaternion::identity(), float a_fTaper = 1.0f);
    /// A tube through the points with a radius per point (or one for all), closed at both ends.
    void Tube(const std::vector<engine::Vector3>& a_path, const std::vector<float>& a_radii, int a_iSides,
              engine::Color a_c);
    /// Rings of equal point counts joined in order, capped at both ends; each ring goes round its
    /// centre. Used for hulls and planks with shaped ends.
    void Loft(const std::vector<std::vector<engine::Vector3>>& a_rings, engine::Color a_c,
              bool a_bCaps = true);
    /// A weathered stone: a lumpy sphere of the given radii whose faces facing up more than
    /// mossAbove (normal.y) take the moss colour; the bottom is cut flat at the ground.
    void Rock(engine::Vector3 a_vCentre, engine::Vector3 a_vRadii, unsigned a_iSeed, float a_fRoughness,
              engine::Color a_c, engine::Color a_moss = engine::Color::clear(), float a_fMossAbove = 2.0f,
              int a_iDetail = 1);
    /// A flat disc facing up (water in a basin, a cushion top), with the given sides.
    void Disc(engine::Vector3 a_vCentre, float a_fRadius, int a_iSides, engine::Color a_c);
    /// One triangle; its winding is made to face along the hint.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color a_c,
                  engine::Vector3 a_vHint);

    /// The meshes, one per surface (none for an unused surface): every face its own normal and its
    /// colour varied by up to ±jitter in brightness, the same for the same seed.
    std::array<std::shared_ptr<engine::Mesh>, kSurfaceCount> Finish(float a_fJitter, unsigned a_iSeed) const;

    size_t triangleCount() const { return tris_.size(); }

  private:
    struct Tri {
        engine::Vector3 p[3];
        engine::Color c;
        Surface surface;
    };
    // Placed by the current placement; wound as given.
    void Raw(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color a_c);

    std::vector<Tri> tris_;
    Surface surface_ = Surface::Body;
    engine::Matrix4x4 placement_ = engine::Matrix4x4::identity();
};

/// Points of a circle of the given radius about centre in the plane spanned by u and v.
std::vector<engine::Vector3> Ring(engine::Vector3 a_vCentre, engine::Vector3 a_u, engine::Vector3 a_v,
                                  float a_fRadius, int a_iSides, float a_fPhaseDeg = 0.0f);

} // namespace Verdane::Models
