#include "input/RealWorldStatic.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

void RealWorldStatic::Start() {
    engine::InputState& in = scene()->input();
    if (!in.gyroEnabled()) in.SetGyroEnabled(true);
}

void RealWorldStatic::Update() {
    engine::InputState& in = scene()->input();
    engine::Transform* t = transform();
    t->SetRotation(in.gyroAttitude());
    // The attitude is reported for a device lying flat; turn it upright.
    t->Rotate(engine::Vector3::right(), 270.0f, engine::Space::Self);
    // Moves add up frame after frame: the placement drifts against the felt acceleration.
    t->Translate(-in.acceleration(), engine::Space::Self);
}

void RealWorldStatic::UI_Center() {
    transform()->SetRotation(engine::Quaternion::identity());
    transform()->SetPosition(engine::Vector3::zero());
}

} // namespace Verdane
