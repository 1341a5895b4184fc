#pragma once
// Action: enables or disables a component (`target` or `component`, see ComponentTarget). Fails
// when the component is missing.
#include <string>

#include "platform/behaviour/ComponentTarget.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class SetEnabled final : public ActionTask {
public:
    Param<Component*> target;
    std::string component;
    Param<bool> enabled{true};

    bool OnBind(ParameterBinder& binder) override {
        const TypeInfo* type = nullptr;
        return _on.Bind(target, component, binder, Line(), "SetEnabled", type);
    }
    NodeStatus OnExecute() override {
        Component* c = _on.Resolve(target, *this);
        if (!c) return NodeStatus::FAILURE;
        c->SetEnabled(enabled.Get());
        return NodeStatus::SUCCESS;
    }
    static void Reflect(TypeBuilder<SetEnabled>& t);

private:
    ComponentTarget _on;
};
