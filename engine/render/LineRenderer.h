// A polyline drawn as a flat ribbon with a width and a colour ramp. World lines face the
// camera; screen lines take pixel positions (origin bottom left) and draw over the scene.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineSpace { World, Screen };

class LineRenderer : public Renderer {
public:
    LineSpace space = LineSpace::World;
    // World lines only: points are in world space, or else in this object's local space.
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(std::vector<Vector3> p);
    const std::vector<Vector3>& positions() const { return points_; }
    // Width at a fraction 0..1 along the line.
    float WidthAt(float t) const;

    // Rebuilds the ribbon for a view: world lines turn towards the camera position; screen
    // lines ignore it. Returns none when there are fewer than two points.
    const Mesh* BuildMesh(Vector3 cameraPosition);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildWorldRibbon(Vector3 cameraPosition);
    void BuildScreenRibbon();

    std::vector<Vector3> points_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

} // namespace engine
