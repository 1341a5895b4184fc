#pragma once
// Action: calls a method registered in the type table on a component (`target` or `component`, see
// ComponentTarget), with `argument` when the method takes one (a constant or a variable of the
// argument's type). A method that returns a task is started on the component. Fails when the
// component is missing or has no such method.
#include <string>

#include "platform/behaviour/ComponentTarget.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

struct MethodInfo;
template <class T>
class TypeBuilder;

class CallMethod final : public ActionTask {
public:
    Param<Component*> target;
    std::string component;
    std::string method;
    DynamicParam argument;

    bool OnBind(ParameterBinder& binder) override;
    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<CallMethod>& t);

private:
    bool Check(const MethodInfo* m, ParameterBinder& binder, const std::string& typeName);
    ComponentTarget _on;
    const TypeInfo* _type = nullptr; // the type _method belongs to
    const MethodInfo* _method = nullptr;
};
