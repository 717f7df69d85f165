// Pairs of icons drawn for each phone family (the store badges, the share glyph): at the first
// frame each of one family's icons gives way to its counterpart of the other.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class DeviceSpecificIcons : public engine::Component {
public:
    /// Parallel lists: IOSIcons[i] and AndroidIcons[i] stand for the same thing.
    std::vector<engine::Weak<engine::SceneObject>> IOSIcons;
    std::vector<engine::Weak<engine::SceneObject>> AndroidIcons;

protected:
    void Start() override;
};

} // namespace Verdane
