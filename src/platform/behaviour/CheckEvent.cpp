/*
 * Turns events that arrive at any moment into answers to a polled condition, by way of a small
 * ring buffer. OnBind looks up the event and the type of its value, OnEnable subscribes, OnRaise
 * queues matching values, and OnCheck takes one off the front per call. OnDisable ends the
 * subscription and notes the tick, from which the next OnEnable decides whether the queue still
 * counts.
 */
#include "platform/behaviour/CheckEvent.h"

#include <optional>

#include "platform/base/Log.h"
#include "platform/behaviour/ArgumentValue.h"
#include "platform/loading/TypeRegistry.h"

void CheckEvent::Reflect(TypeBuilder<CheckEvent>& t) {
    t.Field("target", &CheckEvent::target)
        .Field("component", &CheckEvent::component)
        .Field("event", &CheckEvent::event)
        .Field("value", &CheckEvent::value)
        .Field("store", &CheckEvent::store);
}

bool CheckEvent::OnBind(ParameterBinder& binder) {
    const TypeInfo* type = nullptr;
    if (!_on.Bind(target, component, binder, Line(), "CheckEvent", type)) return false;
    if (!type)
        return binder.Fail(Line(),
                           "target of CheckEvent must be a variable of a component type, not any Component");
    if (event.empty()) return binder.Fail(Line(), "CheckEvent needs an event");
    _event = type->FindEvent(event);
    if (!_event) return binder.Fail(Line(), type->name + " has no event '" + event + "'");
    std::optional<VariableType> valueType = argument::TypeOf(_event->argumentForm, _event->argumentType);
    if ((value.IsGiven() || store.IsGiven()) && !valueType)
        return binder.Fail(Line(),
                           "event '" + event + "' of " + type->name + " carries no value a graph can read");
    // An event without a readable value is accepted here because neither value nor store was
    // given; _type then keeps its default.
    if (!valueType) return true;
    _type = *valueType;
    if (!binder.Bind(value, _type)) return false;
    if (!binder.BindVariable(store, "store of CheckEvent", true, Line())) return false;
    if (store.IsGiven() && !(store.Type() == _type))
        return binder.Fail(Line(), "store of CheckEvent names a " + store.Type().Name() + ", but event '" +
                                       event + "' carries a " + _type.Name());
    return true;
}

void CheckEvent::OnEnable() {
    if (_subscription.Active()) return;
    // Disabled at tick 10 and enabled at tick 11, the queue is kept, since 11 is not above 11; at
    // tick 12 it is emptied. Resetting _count is enough, as the ring can start at any _head.
    if (Graph().ticks > _disabledAt + 1) _count = 0;
    Component* c = _on.Resolve(target, *this);
    if (!c) {
        if (!_warned)
            Log::Warning(Graph().file + ":" + std::to_string(Line()) +
                         ": CheckEvent has no component to listen to");
        _warned = true;
        return;
    }
    _subscription = _event->listen(*c, &CheckEvent::OnRaise, this);
}

void CheckEvent::OnDisable() {
    _subscription.Reset();
    if (_event) _disabledAt = Graph().ticks;
}

void CheckEvent::OnRaise(void* self, const void* arg) {
    auto& me = *static_cast<CheckEvent*>(self);
    if (me._count == Capacity) return;
    // With _head 6 and _count 3 the free slot is (6 + 3) % 8 = 1. A value that fails the filter
    // below stays there uncounted, and the next raise overwrites it.
    VariableValue& slot = me._queue[std::size_t((me._head + me._count) % Capacity)];
    argument::Read(me._event->argumentForm, arg, slot);
    if (me.value.IsGiven() && !slot.Equals(me.value.Value(), me._type.kind)) return;
    ++me._count;
}

bool CheckEvent::OnCheck() {
    if (_count == 0) return false;
    VariableValue& slot = _queue[std::size_t(_head)];
    // The value has to be copied out before the slot's record is dropped.
    if (store.IsBound()) store.MutableValue().Assign(slot, _type.kind);
    slot.record.reset(); // a kept record would outlive its event for no one
    _head = (_head + 1) % Capacity;
    --_count;
    return true;
}
