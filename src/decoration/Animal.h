// A creature's presence rule: after a settling time, whenever the creature is out of every
// camera's view it decides again whether it is there, the more likely the older the tree, and
// always from a given age on. It never vanishes or appears while someone looks at it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace Verdane {

class Animal : public engine::Component {
public:
    /// Tree age in hours from which the creature is always there.
    int fTimeFor100PercentActive = 48;
    /// Seconds after creation before the rule starts.
    float fTimeBetweenRecheck = 30.0f;
    float timer = 0.0f;

    /// The first renderer on the creature or below it.
    engine::Renderer* oThisRenderer();
    /// Whether the creature shows now.
    bool IsShown();
    /// Whether any enabled camera's view holds the creature's parts, shown or not.
    bool SeenByAnyCamera();
    /// The rule's draw for a tree of a_fTreeAgeHours.
    bool DecideShown(double a_fTreeAgeHours);

protected:
    void Update() override;

private:
    void SetShown(bool a_bShown);

    engine::Weak<engine::Renderer> _oThisRenderer;
};

} // namespace Verdane
