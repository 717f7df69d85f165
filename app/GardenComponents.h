// Small scene components of the garden assembly.
#pragma once

#include "engine/scene/Component.h"

namespace VerdaneApp {

// The soft dark blob under the tree: widens with the spread of the branch tips.
class ContactShadow : public engine::Component {
public:
    float minRadius = 14.0f;
    float spreadFactor = 0.55f;

protected:
    void LateUpdate() override;
};

// Temporary desktop binding until the interface brings the fast-growth button: F starts
// fast growth of the waiting backlog.
class FastGrowthKey : public engine::Component {
protected:
    void Update() override;
};

} // namespace VerdaneApp
