/*
 * Searches the engine's objects on every execution and puts the first match into a blackboard
 * variable. OnBind resolves the type name and checks that the variable can hold such a component,
 * so OnExecute can write without a further test.
 */
#include "platform/behaviour/FindComponent.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

void FindComponent::Reflect(TypeBuilder<FindComponent>& t) {
    t.Field("component", &FindComponent::component)
        .Field("store", &FindComponent::store)
        .Field("includeInactive", &FindComponent::includeInactive);
}

bool FindComponent::OnBind(ParameterBinder& binder) {
    _type = TypeRegistry::Global().Find(component);
    if (!_type || !_type->isComponent)
        return binder.Fail(Line(), "unknown component type '" + component + "'");
    if (!binder.BindVariable(store, "store of FindComponent", false, Line())) return false;
    const VariableType wanted{VariableKind::COMPONENT, _type->type};
    if (!store.Type().Accepts(wanted) && !(store.Type() == wanted))
        return binder.Fail(Line(),
                           "store of FindComponent names a " + store.Type().Name() + ", not a " + component);
    return true;
}

NodeStatus FindComponent::OnExecute() {
    for (SceneObject* o : Engine::Current().Objects()) {
        // Objects waiting to be destroyed are passed over even with includeInactive. When nothing
        // matches, the stored variable keeps its earlier value.
        if (!o || o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (auto& c : o->Components())
            if (c->GetTypeInfo() == _type) {
                store.MutableValue().object.Reset(c.get());
                return NodeStatus::SUCCESS;
            }
    }
    return NodeStatus::FAILURE;
}
