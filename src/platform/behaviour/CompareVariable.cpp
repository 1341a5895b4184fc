/*
 * Compares two values of one type, read afresh at each check. OnBind fixes that type from the
 * variable and binds the other operand to it, so OnCheck can pass a single kind to Equals or
 * Compare.
 */
#include "platform/behaviour/CompareVariable.h"

#include "platform/loading/TypeRegistry.h"

void CompareVariable::Reflect(TypeBuilder<CompareVariable>& t) {
    t.Field("variable", &CompareVariable::variable)
        .Field("value", &CompareVariable::value)
        .Field("comparison", &CompareVariable::comparison);
}

bool CompareVariable::OnBind(ParameterBinder& binder) {
    // The variable goes first: its type is known only once it is bound, and the second operand is
    // bound to that type.
    if (!binder.BindVariable(variable, "variable of CompareVariable", false, Line()) ||
        !binder.Bind(value, variable.Type()))
        return false;
    if (comparison != Comparison::EQUAL && comparison != Comparison::NOT_EQUAL && !variable.Type().IsNumber())
        return binder.Fail(Line(), "only numbers can be ordered, and '" + variable.BindingName() + "' is a " +
                                       variable.Type().Name());
    return true;
}

bool CompareVariable::OnCheck() {
    const VariableKind kind = variable.Type().kind;
    const VariableValue& a = variable.Value();
    const VariableValue& b = value.Value();
    switch (comparison) {
    case Comparison::EQUAL:
        return a.Equals(b, kind);
    case Comparison::NOT_EQUAL:
        return !a.Equals(b, kind);
    // The orderings test the sign of Compare: for 3 against 5 it is below zero, so LESS and
    // LESS_OR_EQUAL hold.
    case Comparison::LESS:
        return a.Compare(b, kind) < 0;
    case Comparison::LESS_OR_EQUAL:
        return a.Compare(b, kind) <= 0;
    case Comparison::GREATER:
        return a.Compare(b, kind) > 0;
    case Comparison::GREATER_OR_EQUAL:
        return a.Compare(b, kind) >= 0;
    }
    return false;
}
