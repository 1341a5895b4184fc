#pragma once
// Graph condition: whether the balloon event record in `balloonEventAction` is of the kind in
// `balloonEvent` (POP or LEAK). False when the variable holds no record (the game manager's refresh
// signal).
#include <memory>

#include "core/BalloonEvent.h"
#include "core/BalloonEventAction.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

template <class T>
class TypeBuilder;

class CheckBalloonActionEvent final : public ConditionTask {
public:
    Param<std::shared_ptr<BalloonEventAction>> balloonEventAction;
    Param<BalloonEvent> balloonEvent;

    bool OnCheck() override {
        const std::shared_ptr<BalloonEventAction> action = balloonEventAction.Get();
        return action && action->EventAction() == balloonEvent.Get();
    }
    static void Reflect(TypeBuilder<CheckBalloonActionEvent>& t);
};
