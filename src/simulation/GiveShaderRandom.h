// Gives each copy of an object its own shader variation: the material float "_Random", a whole
// thousandth between −0.1 and 0.1, drawn once when the component first runs.
#pragma once

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

class GiveShaderRandom : public TarnwickCore::BehaviourExtended {
protected:
    void Start() override;
};

} // namespace Verdane
