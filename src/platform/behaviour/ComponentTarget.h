#pragma once
// Finds the component a task works on from its two fields: `target`, bound to a blackboard
// variable of a component type, or else `component`, the name of a type that the agent has. The
// type, where the file fixes it, is known when the graph loads, so that method and event names can
// be checked then.
#include <string>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

struct TypeInfo;

class ComponentTarget {
public:
    // Checks the pair; `type` becomes the component's registered type, or null when only the
    // running graph will tell (a variable of any component type).
    bool Bind(const Param<Component*>& target, const std::string& component, ParameterBinder& binder,
              int line, const char* task, const TypeInfo*& type);
    // The component now, or null.
    Component* Resolve(const Param<Component*>& target, const GraphTask& task) const;

private:
    const TypeInfo* _named = nullptr;
};
