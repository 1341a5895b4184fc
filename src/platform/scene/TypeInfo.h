#pragma once
// What the runtime knows of a registered type: its name, the per-frame hooks it overrides, how to
// make one, and its fields, methods and events by name. The type table (platform/loading/TypeRegistry.h)
// fills these in as types register; the runtime reads them to add, copy and call components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Task.h"
#include "platform/scene/detail/ArgumentForm.h"

class Component;
class LoadContext;
class CopyContext;
struct DataValue;

struct FieldInfo {
    std::string name;
    // `instance` is the Component subobject for component types and the record itself for records.
    std::function<bool(void* instance, const DataValue&, LoadContext&)> parse;
    std::function<void(const void* from, void* to, CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call; // set for void() methods
    std::function<Task(Component&)> task; // set for Task() methods
    // Set for methods of one argument, handed over as `argumentForm` says.
    std::function<void(Component&, const void*)> callWithArgument;
    ArgumentForm argumentForm = ArgumentForm::NONE;
    std::type_index argumentType = typeid(void);
};

// An event of a component, reachable by name. Listeners are plain functions with a context so that
// subscribing allocates nothing; the argument (the last one of the (sender, arguments) form) is handed
// over as `argumentForm` says.
struct EventInfo {
    using Listener = void (*)(void* context, const void* argument);
    std::string name;
    ArgumentForm argumentForm = ArgumentForm::NONE;
    std::type_index argumentType = typeid(void);
    std::function<Subscription(Component&, Listener, void* context)> listen;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::uint8_t hooks = 0xff; // the per-frame hooks the type overrides (ComponentHooks)
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createRecord;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Rules across fields, run once an instance's fields are read; each gives a problem or "".
    std::vector<std::function<std::string(const void* instance)>> checks;
    std::vector<EventInfo> events;
    // The types asked about this one by GetComponent, each with whether this type is one: a
    // dynamic_cast answers once per pair, and a pooled copy's look-ups in a burst of spawns then
    // cost a short scan instead of a cast per component.
    mutable std::vector<std::pair<const std::type_info*, bool>> isA;

    const FieldInfo* FindField(std::string_view n) const;
    // The first problem the checks find with a freshly read instance, or "".
    std::string Check(const void* instance) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    const EventInfo* FindEvent(std::string_view n) const;
};
