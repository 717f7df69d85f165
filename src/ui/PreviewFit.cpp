/*
 * Runs the eight bounding box corners of each mesh through Reach, which keeps the largest distance
 * from the camera's position along its right and up directions. OrthoSize then turns those two
 * reaches into one half height.
 */
#include "ui/PreviewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verdane {

using engine::Vector3;

namespace {

// How far from the view's centre a point reaches along one of its screen directions; a point
// turning about an axis sweeps a circle, whose reach adds the circle's radius seen along it.
struct Reach {
    Vector3 eye, right, up;
    const engine::Transform* axis;
    float halfWidth = 0.0f, halfHeight = 0.0f;

    void Add(Vector3 p) {
        float spread = 0.0f;
        if (axis) {
            const Vector3 a = axis->up(), q = p - axis->position();
            const float h = Vector3::Dot(q, a);
            // Splits the point into its height along the axis and its distance from it, which is
            // the radius of the circle it sweeps.
            spread = (q - a * h).Magnitude();
            p = axis->position() + a * h;
            const float ar = Vector3::Dot(a, right), au = Vector3::Dot(a, up);
            // With the axis upright in the view, ar is 0 and au is 1, so the radius counts fully
            // in width and not in height. The max keeps rounding from putting a negative number
            // under the root.
            halfWidth = std::max(halfWidth, std::abs(Vector3::Dot(p - eye, right)) + spread * std::sqrt(std::max(0.0f, 1 - ar * ar)));
            halfHeight = std::max(halfHeight, std::abs(Vector3::Dot(p - eye, up)) + spread * std::sqrt(std::max(0.0f, 1 - au * au)));
            return;
        }
        halfWidth = std::max(halfWidth, std::abs(Vector3::Dot(p - eye, right)));
        halfHeight = std::max(halfHeight, std::abs(Vector3::Dot(p - eye, up)));
    }
};

} // namespace

float PreviewFit::OrthoSize(const engine::Camera& a_camera, const engine::SceneObject& a_item, float a_fAspect,
                            float a_fAuthored, const engine::Transform* a_turnAxis, float a_fMargin) {
    const engine::Transform* view = a_camera.transform();
    Reach reach{view->position(), view->right(), view->up(), a_turnAxis};
    for (const engine::MeshFilter* filter : a_item.GetComponentsInChildren<engine::MeshFilter>(false)) {
        if (!filter->mesh) continue;
        const engine::Bounds b = filter->mesh->bounds();
        const Vector3 e = b.extents;
        for (int k = 0; k < 8; ++k)
            reach.Add(filter->transform()->TransformPoint(b.center + Vector3(k & 1 ? e.x : -e.x, k & 2 ? e.y : -e.y, k & 4 ? e.z : -e.z)));
    }
    // A half width of 3 at aspect 1.5 needs a half height of 2. Without meshes both reaches stay 0
    // and the authored size is returned.
    const float needed = std::max(reach.halfHeight, reach.halfWidth / std::max(a_fAspect, 0.01f)) * a_fMargin;
    return std::max(a_fAuthored, needed);
}

} // namespace Verdane
