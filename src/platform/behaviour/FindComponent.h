#pragma once
// Action: stores into the variable bound to `store` the first component of the type named by
// `component` among the scene's active objects (or all objects, with `includeInactive`); fails when
// there is none. Lets a graph find the game's managers for itself.
#include <string>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

struct TypeInfo;
template <class T>
class TypeBuilder;

class FindComponent final : public ActionTask {
public:
    std::string component;
    DynamicParam store;
    bool includeInactive = false;

    bool OnBind(ParameterBinder& binder) override;
    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<FindComponent>& t);

private:
    const TypeInfo* _type = nullptr;
};
