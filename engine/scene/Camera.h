// Camera component: projection and the conversions between world, viewport and screen points.
// Screen points are pixels with the origin at the bottom-left corner; z is the distance in
// front of the camera in world units.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTarget;

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the vertical extent
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;
    float depth = 0.0f;
    RenderTarget* targetTexture = nullptr; // none: the window

    // Pixel size the camera renders at: its target's, else the screen's, unless set explicitly.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int w, int h) {
        overrideWidth_ = w;
        overrideHeight_ = h;
    }
    float aspect() const { return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f; }

    Matrix4x4 projectionMatrix() const;
    // World to view space; view space looks down -z as OpenGL does.
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    int overrideWidth_ = 0, overrideHeight_ = 0;
};

// A texture a camera can render into; the renderer backs it with GPU storage.
class RenderTarget {
public:
    RenderTarget(int w, int h) : width(w), height(h) {}
    virtual ~RenderTarget() = default;
    int width, height;
};

} // namespace engine
