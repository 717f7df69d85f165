// Marks an object made of placeholder parts: says so in the log each time it is enabled and, in a
// build, hides its renderers so it never ships visibly.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class PlaceholderMarker : public engine::Component {
public:
    bool deactivateInBuild = true;

protected:
    void OnEnable() override;
};

} // namespace TarnwickCore
