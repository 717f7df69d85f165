// Lays its children out side by side by their anchors: equal widths in percent of this element,
// with margins and gaps, optionally capped in width with the row centred.
#pragma once

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

class AnchoredLayout : public TarnwickCore::BehaviourExtended {
public:
    float fLeft = 0.0f, fRight = 0.0f, fTop = 0.0f, fBottom = 0.0f;
    float fSpace = 0.0f; // between children, percent
    bool bConstrainSize = false;
    float fMaxWidth = 100.0f; // percent, when constrained

    /// Places the children now (enabling does it too).
    void Layout();

protected:
    void OnEnable() override { Layout(); }
};

} // namespace Verdane
