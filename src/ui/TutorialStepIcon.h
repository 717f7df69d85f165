// A pointer icon that belongs to a step: shown while the step object exists (the step is on
// screen), hidden when the step is completed and its object removed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "ui/TutorialIconManager.h"

namespace Verdane {

class TutorialStepIcon : public engine::Component {
public:
    IconType oIcon = IconType::Touch;
    engine::Vector3 vPosition;
    bool bWorldSpace = true;

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Verdane
