// How a template is shown in the catalogue's preview: a scale factor and the placement of the
// preview's parent. Authored on the template.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Verdane {

class PreviewSettings : public engine::Component {
public:
    float GetPreviewScaleMultiplier() const { return fPreviewScaleMultiplier; }
    engine::Vector3 GetParentRotation() const { return vParentRotation; }
    engine::Vector3 GetParentPositionOffset() const { return vParentPositionOffset; }

    float fPreviewScaleMultiplier = 1.0f;
    engine::Vector3 vParentRotation;       // Euler angles, degrees
    engine::Vector3 vParentPositionOffset;
};

} // namespace Verdane
