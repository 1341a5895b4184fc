#pragma once
// Condition on a named event of a component (`target` or `component`, see ComponentTarget; events
// are registered in the type table). While the condition is enabled it listens; it is true once for
// each raise that arrived (several raises between two checks are each seen, by later checks), only
// counting raises whose value equals `value` when that is given, and writes the value of the raise
// it answers for into the variable bound to `store`. Raises while it is not enabled are not seen;
// raises not yet answered when it is disabled are kept only if it is enabled again by the graph's
// next tick (a loop that comes back round). At most eight wait; later ones are dropped.
#include <array>
#include <string>

#include "platform/base/Event.h"
#include "platform/behaviour/ComponentTarget.h"
#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"

struct EventInfo;
template <class T>
class TypeBuilder;

class CheckEvent final : public ConditionTask {
public:
    Param<Component*> target;
    std::string component;
    std::string event;
    DynamicParam value;
    DynamicParam store;

    bool OnBind(ParameterBinder& binder) override;
    void OnEnable() override;
    bool OnCheck() override;
    void OnDisable() override;
    ~CheckEvent() override { OnDisable(); }
    static void Reflect(TypeBuilder<CheckEvent>& t);

    // Raises waiting to be answered.
    int Pending() const { return _count; }

private:
    static void OnRaise(void* self, const void* argument);
    static constexpr int Capacity = 8;
    ComponentTarget _on;
    const EventInfo* _event = nullptr;
    VariableType _type;
    Subscription _subscription;
    std::array<VariableValue, Capacity> _queue;
    int _head = 0;
    int _count = 0;
    long long _disabledAt = -10;
    bool _warned = false;
};
