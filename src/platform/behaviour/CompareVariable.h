#pragma once
// Condition: compares the variable bound to `variable` with `value` (a constant of its type or
// another variable). EQUAL and NOT_EQUAL serve every type; the orderings only numbers.
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

enum class Comparison { EQUAL, NOT_EQUAL, LESS, LESS_OR_EQUAL, GREATER, GREATER_OR_EQUAL };

class CompareVariable final : public ConditionTask {
public:
    DynamicParam variable;
    DynamicParam value;
    Comparison comparison = Comparison::EQUAL;

    bool OnBind(ParameterBinder& binder) override;
    bool OnCheck() override;
    static void Reflect(TypeBuilder<CompareVariable>& t);
};
