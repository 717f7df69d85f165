/*
 * Converts points between world, view, clip, viewport and screen space from the camera's transform
 * and lens settings. The matrices are rebuilt on each call, so changes to the fields or the
 * transform take effect at once. Going out, a point passes through worldToCameraMatrix and
 * projectionMatrix; coming back, ViewportPointToRay inverts both and ViewportToWorldPoint walks
 * along its ray.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Scene.h"

namespace engine {

int Camera::pixelWidth() const {
    if (overrideWidth_ > 0) return overrideWidth_;
    if (targetTexture) return targetTexture->width;
    return scene()->screen().width;
}

int Camera::pixelHeight() const {
    if (overrideHeight_ > 0) return overrideHeight_;
    if (targetTexture) return targetTexture->height;
    return scene()->screen().height;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 gives a box from -10 to 10 across and -5 to 5 up.
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip = Matrix4x4::Scale({1, 1, -1});
    // Built with unit scale, so scaling the camera's object does not distort the view. The flip
    // then turns a point 5 units ahead into view z -5.
    Matrix4x4 camToWorld = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    return flip * camToWorld.Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    float w = clip.w != 0.0f ? clip.w : 1e-7f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // Unproject the point on the near plane, then walk to the requested distance.
    Ray r = ViewportPointToRay(v);
    if (orthographic) return r.origin + r.direction * (v.z - nearClipPlane);
    Vector3 fwd = transform()->forward();
    float along = Vector3::Dot(r.direction, fwd);
    // z is depth along the forward axis, not length along the ray. With along 0.8, a depth of 4
    // needs a walk of 5.
    return transform()->position() + r.direction * (along > 1e-6f ? v.z / along : v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Matrix4x4 invProj = projectionMatrix().Inverse();
    Matrix4x4 camToWorld = worldToCameraMatrix().Inverse();
    // Viewport 0 to 1 becomes clip -1 to 1, so 0.75 maps to 0.5.
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 nearView = invProj.MultiplyPoint({nx, ny, -1.0f});
    Vector3 farView = invProj.MultiplyPoint({nx, ny, 1.0f});
    Vector3 nearWorld = camToWorld.MultiplyPoint3x4(nearView);
    Vector3 farWorld = camToWorld.MultiplyPoint3x4(farView);
    return Ray(nearWorld, farWorld - nearWorld);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

} // namespace engine
