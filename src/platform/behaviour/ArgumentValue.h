#pragma once
// Moves values between graph variables and the type table's untyped arguments (method arguments,
// event arguments; see ArgumentForm).
#include <optional>
#include <typeindex>

#include "platform/behaviour/Parameter.h"
#include "platform/loading/TypeRegistry.h"

namespace argument {
// The variable type that holds an argument of this form and declared type; none for OTHER.
std::optional<VariableType> TypeOf(ArgumentForm form, std::type_index type);
// Calls a one-argument method with the parameter's value; false when the form cannot be given.
bool Call(const MethodInfo& method, Component& target, const ParameterBase& value);
// Reads an untyped argument into `out`.
void Read(ArgumentForm form, const void* argument, VariableValue& out);
} // namespace argument
