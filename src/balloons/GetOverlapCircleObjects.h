#pragma once
// Graph action: collects into `saveObjectsAs` the scene objects of the colliders on `layerMask` that
// touch the circle of `radius` around the agent (in the order the query returns them, an object once
// per collider), less the first entry of the agent itself; succeeds when one is left, else fails.
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

class Collider2D;
template <class T>
class TypeBuilder;

class GetOverlapCircleObjects final : public ActionTask {
public:
    LayerMask layerMask = LayerMask::All();
    Param<float> radius{2.f};
    Param<SceneObjectList> saveObjectsAs;

    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<GetOverlapCircleObjects>& t);

private:
    std::vector<Collider2D*> _found;
};
