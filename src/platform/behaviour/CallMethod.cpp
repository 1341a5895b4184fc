/*
 * Ties a method name from the graph file to an entry of the type table at load, then calls it on
 * whatever component the target gives at run time. OnBind settles the component type first, looks
 * the method up on it and lets Check bind the argument to the type that method takes. OnExecute
 * resolves the component afresh on each run and reuses the stored entry while the type still
 * matches.
 */
#include "platform/behaviour/CallMethod.h"

#include <optional>

#include "platform/behaviour/ArgumentValue.h"
#include "platform/loading/TypeRegistry.h"

void CallMethod::Reflect(TypeBuilder<CallMethod>& t) {
    t.Field("target", &CallMethod::target)
        .Field("component", &CallMethod::component)
        .Field("method", &CallMethod::method)
        .Field("argument", &CallMethod::argument);
}

// Whether callWithArgument is set decides if an argument is required, so a missing argument and a
// superfluous one both stop the load.
bool CallMethod::Check(const MethodInfo* m, ParameterBinder& binder, const std::string& typeName) {
    if (!m) return binder.Fail(Line(), typeName + " has no method '" + method + "'");
    const bool takesArgument = bool(m->callWithArgument);
    if (takesArgument != argument.IsGiven())
        return binder.Fail(Line(), "method '" + method + "' of " + typeName +
                                       (takesArgument ? " needs an argument" : " takes no argument"));
    if (!takesArgument) return true;
    std::optional<VariableType> type = argument::TypeOf(m->argumentForm, m->argumentType);
    if (!type)
        return binder.Fail(Line(), "method '" + method + "' of " + typeName +
                                       " takes an argument graphs cannot give");
    return binder.Bind(argument, *type);
}

bool CallMethod::OnBind(ParameterBinder& binder) {
    if (method.empty()) return binder.Fail(Line(), "CallMethod needs a method");
    if (!_on.Bind(target, component, binder, Line(), "CallMethod", _type)) return false;
    if (!_type)
        return binder.Fail(Line(),
                           "target of CallMethod must be a variable of a component type, not any Component");
    _method = _type->FindMethod(method);
    return Check(_method, binder, _type->name);
}

NodeStatus CallMethod::OnExecute() {
    Component* c = _on.Resolve(target, *this);
    if (!c) return NodeStatus::FAILURE;
    const MethodInfo* m = _method;
    // The component found may have another registered type than the one bound, and _method belongs
    // to _type alone, so the name is looked up again on the actual type.
    if (c->GetTypeInfo() != _type) {
        m = c->GetTypeInfo() ? c->GetTypeInfo()->FindMethod(method) : nullptr;
        if (!m) return NodeStatus::FAILURE;
    }
    if (m->callWithArgument) {
        if (!argument.IsGiven()) return NodeStatus::FAILURE;
        return argument::Call(*m, *c, argument) ? NodeStatus::SUCCESS : NodeStatus::FAILURE;
    }
    // A started task is not waited for: the node succeeds in the same call.
    if (m->task)
        c->StartTask(m->task(*c));
    else if (m->call)
        m->call(*c);
    return NodeStatus::SUCCESS;
}
