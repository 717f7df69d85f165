// A value that is either a constant written into the record or the current value of a shared IntVar.
#pragma once

#include <memory>

namespace TarnwickCore {

class IntVar;

class IntRef {
public:
    IntRef() = default;
    IntRef(int a_constant) : ConstantValue(a_constant) {}
    IntRef(std::shared_ptr<IntVar> a_variable) : UseConstant(false), Variable(std::move(a_variable)) {}

    /// ConstantValue when UseConstant is true, otherwise the variable's value;
    /// an empty variable reads as the type's zero value.
    int Value() const;
    operator int() const { return Value(); }

    bool UseConstant = true;
    int ConstantValue{};
    std::shared_ptr<IntVar> Variable;
};

} // namespace TarnwickCore
