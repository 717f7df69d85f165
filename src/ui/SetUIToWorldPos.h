// Keeps an interface element over a point of the scene: each frame the point's screen position
// (in canvas units) becomes the target, and the element glides there with a critically damped
// smoothing.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace Verdane {

class TutorialIconManager;

class SetUIToWorldPos : public engine::Component {
public:
    engine::Vector3 TargetWorldPos;
    engine::Weak<engine::RectTransform> rUIToMove;
    engine::Vector3 UISpaceTarget;
    engine::Vector3 velocity;
    float fMovetime = 0.1f;
    engine::Weak<engine::Camera> oMainCamera;
    engine::Weak<engine::Canvas> UICanvas;
    engine::Weak<TutorialIconManager> IconManager;

    /// A new scene target; the element starts from the last screen target.
    void SetTargetWorldPos(engine::Vector3 a_vWorldPos);
    /// Puts the element at a screen position (canvas units), the target until the next frame.
    void SetTargetScreenspacePos(engine::Vector3 a_vScreenPos);
    /// One frame's move with this frame time; Update calls it.
    void Step(float a_fDeltaTime);

protected:
    void Update() override;

private:
    void Place(engine::Vector3 a_vCanvasPos);
    engine::Vector3 ElementPos() const;
};

} // namespace Verdane
