/*
 * Holds the field tables, the execution steps and the registration of the balloon tasks used in
 * behaviour graphs. One task unpacks a balloon event into separate graph values, and another
 * collects the objects around the agent into a list. Both finish within a single call, and their
 * results are left in the tasks' bound fields.
 */
#include "balloons/BalloonGraphTasks.h"

#include "balloons/CheckBalloonActionEvent.h"
#include "balloons/GetBalloonEventActionProperty.h"
#include "balloons/GetOverlapCircleObjects.h"
#include "balloons/SetActive.h"
#include "platform/behaviour/TaskTypes.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

void CheckBalloonActionEvent::Reflect(TypeBuilder<CheckBalloonActionEvent>& t) {
    t.Field("balloonEventAction", &CheckBalloonActionEvent::balloonEventAction)
        .Field("balloonEvent", &CheckBalloonActionEvent::balloonEvent);
}

void GetBalloonEventActionProperty::Reflect(TypeBuilder<GetBalloonEventActionProperty>& t) {
    t.Field("balloonEventAction", &GetBalloonEventActionProperty::balloonEventAction)
        .Field("position", &GetBalloonEventActionProperty::position)
        .Field("t", &GetBalloonEventActionProperty::t)
        .Field("balloonType", &GetBalloonEventActionProperty::balloonType)
        .Field("balloonAction", &GetBalloonEventActionProperty::balloonAction);
}

// Succeeds even when there is no event. The four outputs then keep their earlier values, so
// success alone does not mean they were just written.
NodeStatus GetBalloonEventActionProperty::OnExecute() {
    const std::shared_ptr<BalloonEventAction> action = balloonEventAction.Get();
    if (!action) return NodeStatus::SUCCESS;
    position.Set(action->Position());
    t.Set(action->T());
    balloonType.Set(action->Type());
    balloonAction.Set(action->EventAction());
    return NodeStatus::SUCCESS;
}

void GetOverlapCircleObjects::Reflect(TypeBuilder<GetOverlapCircleObjects>& t) {
    t.Field("layerMask", &GetOverlapCircleObjects::layerMask)
        .Field("radius", &GetOverlapCircleObjects::radius)
        .Field("saveObjectsAs", &GetOverlapCircleObjects::saveObjectsAs);
}

// Searches a circle in the XY plane around the agent; its z is ignored. Hits arrive as colliders,
// and nothing here removes repeats, so an object found through two colliders is listed twice.
NodeStatus GetOverlapCircleObjects::OnExecute() {
    const Vec3 p = AgentTransform().GetPosition();
    Physics2D::OverlapCircleAll({p.x, p.y}, radius.Get(), layerMask, _found);
    // The list is rebuilt in the variable's own storage, so a steady graph allocates nothing here.
    SceneObjectList& list = saveObjectsAs.MutableValue().objects;
    list.clear();
    // Only the first hit on the agent itself is dropped. Hits on A, agent, B, agent give the list
    // A, B, agent.
    bool skippedSelf = false;
    for (Collider2D* c : _found) {
        SceneObject* o = &c->GetSceneObject();
        if (!skippedSelf && o == &Agent()) {
            skippedSelf = true;
            continue;
        }
        list.emplace_back(o);
    }
    // An agent alone in the circle, found once, leaves an empty list and so gives FAILURE.
    return list.empty() ? NodeStatus::FAILURE : NodeStatus::SUCCESS;
}

void SetActive::Reflect(TypeBuilder<SetActive>& t) {
    t.Field("setActive", &SetActive::setActive).Field("go", &SetActive::go);
}

// The registered name is a string apart from the C++ class name, so renaming a class leaves it
// unchanged.
void RegisterBalloonGraphTasks(TypeRegistry& types) {
    TaskTypes::Register<CheckBalloonActionEvent>(types, "CheckBalloonActionEvent");
    TaskTypes::Register<GetBalloonEventActionProperty>(types, "GetBalloonEventActionProperty");
    TaskTypes::Register<GetOverlapCircleObjects>(types, "GetOverlapCircleObjects");
    TaskTypes::Register<SetActive>(types, "SetActive");
}
