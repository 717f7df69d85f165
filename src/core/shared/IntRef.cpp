#include "core/shared/IntRef.h"

#include "core/shared/IntVar.h"

namespace TarnwickCore {

int IntRef::Value() const {
    if (UseConstant) return ConstantValue;
    // A variable reference left empty is an authoring slip; reading it must not bring the game down.
    return Variable ? Variable->Value() : int{};
}

} // namespace TarnwickCore
