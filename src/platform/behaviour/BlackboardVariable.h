#pragma once
// One named, typed variable of a blackboard, and the list a blackboard keeps them in. Variables stay
// at one address for the blackboard's life, so that bound task parameters can point at them.
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour/VariableValue.h"
#include "platform/loading/FieldTraits.h"

struct BlackboardVariable {
    std::string name;
    VariableType type;
    VariableValue value;
};

// The scene declares variables as items with a name, a type and an optional initial value:
// <variables><item name="yawned" type="bool" value="false"/></variables>. Objects, transforms and
// components take a reference as their value ("#sun:SunFace").
struct BlackboardVariables {
    std::vector<std::unique_ptr<BlackboardVariable>> list;
};

template <>
struct FieldTraits<BlackboardVariables> {
    static bool Parse(const DataValue& v, BlackboardVariables& out, LoadContext& ctx);
    static void Copy(const BlackboardVariables& from, BlackboardVariables& to, CopyContext& ctx);
};
