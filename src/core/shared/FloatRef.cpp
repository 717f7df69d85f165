#include "core/shared/FloatRef.h"

#include "core/shared/FloatVar.h"

namespace TarnwickCore {

float FloatRef::Value() const {
    if (UseConstant) return ConstantValue;
    // A variable reference left empty is an authoring slip; reading it must not bring the game down.
    return Variable ? Variable->Value() : float{};
}

} // namespace TarnwickCore
