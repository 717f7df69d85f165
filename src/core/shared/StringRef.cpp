#include "core/shared/StringRef.h"

#include "core/shared/StringVar.h"

namespace TarnwickCore {

std::string StringRef::Value() const {
    if (UseConstant) return ConstantValue;
    // A variable reference left empty is an authoring slip; reading it must not bring the game down.
    return Variable ? Variable->Value() : std::string{};
}

} // namespace TarnwickCore
