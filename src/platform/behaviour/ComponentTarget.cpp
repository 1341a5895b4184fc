/*
 * Settles at load which of two ways leads to the component, and follows that way on each Resolve:
 * a type name is searched for on the agent, a bound variable is simply read.
 */
#include "platform/behaviour/ComponentTarget.h"

#include "platform/loading/TypeRegistry.h"

bool ComponentTarget::Bind(const Param<Component*>& target, const std::string& component,
                           ParameterBinder& binder, int line, const char* task, const TypeInfo*& type) {
    type = nullptr;
    // The two sides are equal when both fields are given (true, true) or both are missing (false,
    // false), so one test rejects both mistakes.
    if (target.IsGiven() == !component.empty())
        return binder.Fail(line,
                           std::string(task) +
                               " needs either target (a component variable) or component (a type name)");
    if (!component.empty()) {
        _named = TypeRegistry::Global().Find(component);
        if (!_named || !_named->isComponent)
            return binder.Fail(line, "unknown component type '" + component + "'");
        type = _named;
        return true;
    }
    if (!target.IsBound())
        return binder.Fail(line,
                           std::string("target of ") + task + " must name a blackboard variable, as {name}");
    const VariableType* declared = target.BoundType();
    if (declared->type != std::type_index(typeid(Component)))
        type = TypeRegistry::Global().Find(declared->type);
    return true;
}

Component* ComponentTarget::Resolve(const Param<Component*>& target, const GraphTask& task) const {
    // _named is set only on the type name path, so null means the variable decides. The search
    // below wants exactly the registered type and takes the first match.
    if (!_named) return target.Get();
    for (auto& c : task.Agent().Components())
        if (c->GetTypeInfo() == _named) return c.get();
    return nullptr;
}
