/*
 * Scales the turn by the frame's time, so the rate doesn't depend on frame length.
 */
#include "ambience/Rotate.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verdane {

void Rotate::Update() { tTransform()->Rotate(vRotationSpeed * time().deltaTime, engine::Space::Self); }

} // namespace Verdane
