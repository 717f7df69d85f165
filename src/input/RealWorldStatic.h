// Holds its placement still against the real world by following the device's gyroscope and
// accelerometer; a button puts it back at the centre.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class RealWorldStatic : public engine::Component {
public:
    /// Bound to the centre button.
    void UI_Center();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Verdane
