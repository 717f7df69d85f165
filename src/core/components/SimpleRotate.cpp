/*
 * Scales the turn by frame time: 90 degrees per second gives 1.8 in 0.02 seconds.
 */
#include "core/components/SimpleRotate.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

void SimpleRotate::Update() { TransformRef()->Rotate(rotationSpeed * time().deltaTime, engine::Space::Self); }

} // namespace TarnwickCore
