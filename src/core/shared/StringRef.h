// A value that is either a constant written into the record or the current value of a shared StringVar.
#pragma once

#include <memory>
#include <string>

namespace TarnwickCore {

class StringVar;

class StringRef {
public:
    StringRef() = default;
    StringRef(std::string a_constant) : ConstantValue(std::move(a_constant)) {}
    StringRef(std::shared_ptr<StringVar> a_variable) : UseConstant(false), Variable(std::move(a_variable)) {}

    /// ConstantValue when UseConstant is true, otherwise the variable's value;
    /// an empty variable reads as the type's zero value.
    std::string Value() const;
    operator std::string() const { return Value(); }

    bool UseConstant = true;
    std::string ConstantValue{};
    std::shared_ptr<StringVar> Variable;
};

} // namespace TarnwickCore
