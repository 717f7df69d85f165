// A value that is either a constant written into the record or the current value of a shared FloatVar.
#pragma once

#include <memory>

namespace TarnwickCore {

class FloatVar;

class FloatRef {
public:
    FloatRef() = default;
    FloatRef(float a_constant) : ConstantValue(a_constant) {}
    FloatRef(std::shared_ptr<FloatVar> a_variable) : UseConstant(false), Variable(std::move(a_variable)) {}

    /// ConstantValue when UseConstant is true, otherwise the variable's value;
    /// an empty variable reads as the type's zero value.
    float Value() const;
    operator float() const { return Value(); }

    bool UseConstant = true;
    float ConstantValue{};
    std::shared_ptr<FloatVar> Variable;
};

} // namespace TarnwickCore
