#pragma once
// Graph action: shows or hides the scene object in `go` as `setActive` says, and succeeds. With no
// object in `go` it does nothing and succeeds.
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class SetActive final : public ActionTask {
public:
    Param<bool> setActive;
    Param<SceneObject*> go;

    NodeStatus OnExecute() override {
        if (SceneObject* o = go.Get()) o->SetActive(setActive.Get());
        return NodeStatus::SUCCESS;
    }
    static void Reflect(TypeBuilder<SetActive>& t);
};
