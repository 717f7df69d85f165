// The step both text scrollers share: the text rolls up at a steady speed and wraps after its own
// height, and the primary pointer can drag it up and down meanwhile.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class Text;
class Transform;
} // namespace engine

namespace TarnwickCore {

struct LoopingScroll {
    float height = 0.0f;
    float position = 0.0f;
    engine::Vector3 start;
    float originalTouchPos = 0.0f;
    float originalScrollPos = 0.0f;

    /// One frame: moves the scrolled transform; copyLocalY is the copy's height below the text.
    void Step(engine::Scene& a_scene, engine::Transform& a_text, float a_fCopyLocalY, float a_fSpeed, float a_fDeltaTime);
};

/// The text's laid-out height and a copy of it placed below it as its child; returns the copy's
/// transform (none without a text).
engine::Transform* MakeScrollCopy(engine::Scene& a_scene, engine::Text& a_text, float& a_fHeight);

} // namespace TarnwickCore
