/*
 * Enters the behaviour runtime's enums, components and tasks into a type registry under text
 * names, and describes the fields of SetEnabled. Enums and components go to the registry directly,
 * while tasks pass through TaskTypes::Register, which is handed the same registry.
 */
#include "platform/behaviour/BehaviourTypes.h"

#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/CallMethod.h"
#include "platform/behaviour/CheckEvent.h"
#include "platform/behaviour/CompareVariable.h"
#include "platform/behaviour/FindComponent.h"
#include "platform/behaviour/GoToState.h"
#include "platform/behaviour/GraphOwner.h"
#include "platform/behaviour/LogLine.h"
#include "platform/behaviour/SetEnabled.h"
#include "platform/behaviour/SetSprite.h"
#include "platform/behaviour/SetVariable.h"
#include "platform/behaviour/TaskTypes.h"
#include "platform/behaviour/TweenTransform.h"
#include "platform/behaviour/Wait.h"
#include "platform/loading/TypeRegistry.h"

// Pairs each text name with a member pointer, so renaming a member leaves the text as it is. A
// member added to the class needs its own entry here to be part of this description.
void SetEnabled::Reflect(TypeBuilder<SetEnabled>& t) {
    t.Field("target", &SetEnabled::target)
        .Field("component", &SetEnabled::component)
        .Field("enabled", &SetEnabled::enabled);
}

void RegisterBehaviourTypes(TypeRegistry& types) {
    // The texts are paired with the enumerators by hand, so a new Comparison value has no name in
    // the registry until it is listed here.
    types.Enum<Comparison>("Comparison", {{"EQUAL", Comparison::EQUAL},
                                          {"NOT_EQUAL", Comparison::NOT_EQUAL},
                                          {"LESS", Comparison::LESS},
                                          {"LESS_OR_EQUAL", Comparison::LESS_OR_EQUAL},
                                          {"GREATER", Comparison::GREATER},
                                          {"GREATER_OR_EQUAL", Comparison::GREATER_OR_EQUAL}});
    types.Enum<TweenMode>(
        "TweenMode", {{"MOVE", TweenMode::MOVE}, {"SCALE", TweenMode::SCALE}, {"ROTATE", TweenMode::ROTATE}});
    // Each easing is listed separately from the modes above, so the two enums can grow
    // independently.
    types.Enum<TweenEase>("TweenEase",
                          {{"LINEAR", TweenEase::LINEAR}, {"EASE_OUT_ELASTIC", TweenEase::EASE_OUT_ELASTIC}});
    types.Component<Blackboard>("Blackboard");
    types.Component<GraphOwner>("GraphOwner");
    TaskTypes::Register<Wait>(types, "Wait");
    // The registered name is the string, not the class name: LogLine is known as "Log".
    TaskTypes::Register<LogLine>(types, "Log");
    TaskTypes::Register<SetVariable>(types, "SetVariable");
    TaskTypes::Register<CompareVariable>(types, "CompareVariable");
    TaskTypes::Register<CallMethod>(types, "CallMethod");
    TaskTypes::Register<SetEnabled>(types, "SetEnabled");
    TaskTypes::Register<CheckEvent>(types, "CheckEvent");
    TaskTypes::Register<FindComponent>(types, "FindComponent");
    TaskTypes::Register<SetSprite>(types, "SetSprite");
    TaskTypes::Register<TweenTransform>(types, "TweenTransform");
    TaskTypes::Register<GoToState>(types, "GoToState");
}
