// World points to screen pixels for one camera pose: the camera's matrices are taken once, so a
// scan over every node of the tree costs a matrix product per node and nothing more. Gives the
// same points as Camera::WorldToScreenPoint.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Camera.h"

namespace Verdane {

class ScreenProjection {
public:
    explicit ScreenProjection(const engine::Camera& a_oCamera)
        : worldToCamera_(a_oCamera.worldToCameraMatrix()),
          projection_(a_oCamera.projectionMatrix()),
          width_(static_cast<float>(a_oCamera.pixelWidth())),
          height_(static_cast<float>(a_oCamera.pixelHeight())) {}

    /// Pixels from the bottom-left corner; z is the distance in front of the camera (negative
    /// behind it).
    engine::Vector3 ToScreen(engine::Vector3 a_vWorld) const {
        const engine::Vector3 view = worldToCamera_.MultiplyPoint3x4(a_vWorld);
        const engine::Vector4 clip = projection_ * engine::Vector4(view, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1e-7f;
        return {(clip.x / w + 1.0f) * 0.5f * width_, (clip.y / w + 1.0f) * 0.5f * height_, -view.z};
    }

private:
    engine::Matrix4x4 worldToCamera_;
    engine::Matrix4x4 projection_;
    float width_;
    float height_;
};

} // namespace Verdane
