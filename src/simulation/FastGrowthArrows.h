// While fast growth plays, an arrow on every branch that shows where it is heading: a tinted copy
// of the growth guide that fades and grows in over five seconds and shrinks away in half a second
// once fast growth ends.
#pragma once

#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class GrowthGuideLine;

class FastGrowthArrows : public engine::Component {
public:
    enum class State { Start = 0, Created = 1, Destroyed = 2 };

    /// The arrow objects in the order of their branches.
    std::vector<engine::Weak<engine::SceneObject>> oLineArrows;
    engine::Template oTemplate;
    State oCurrentState = State::Start;
    engine::Color32 FastGrowthColour{255, 255, 255, 255};
    float fIndexPoint = 0.0f;
    float fShrinkSpeed = 0.5f;
    float fGrowSpeed = 5.0f;
    float fArrowSize = 1.0f;
    engine::AnimationCurve acScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve acAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

protected:
    void Update() override;

private:
    void CreateArrows();
    engine::Routine ScaleUp();
    engine::Routine ScaleDown();
    void ApplyScale();
    void DestroyArrows();
};

} // namespace Verdane
