#pragma once
// Graph action: copies the properties of the balloon event record in `balloonEventAction` into
// `position`, `t`, `balloonType` and `balloonAction`, in that order, and succeeds. With no record (the
// game manager's refresh signal) it writes nothing and succeeds, so a graph reading the refresh goes on
// with the values of the last event.
#include <memory>

#include "core/BalloonEvent.h"
#include "core/BalloonEventAction.h"
#include "core/BalloonType.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class GetBalloonEventActionProperty final : public ActionTask {
public:
    Param<std::shared_ptr<BalloonEventAction>> balloonEventAction;
    Param<Vec3> position;
    Param<Transform*> t;
    Param<BalloonType> balloonType;
    Param<BalloonEvent> balloonAction;

    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<GetBalloonEventActionProperty>& t);
};
