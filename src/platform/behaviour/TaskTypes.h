#pragma once
// Registers graph task types: each is a record of the type table under its class name, its
// parameters being its fields, and has a factory here for the graph loader.
//   TaskTypes::Register<Wait>(types, "Wait");   // Wait::Reflect lists the fields
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/behaviour/GraphTask.h"
#include "platform/loading/TypeRegistry.h"

class TaskTypes {
public:
    struct Made {
        std::unique_ptr<GraphTask> task;
        void* fields = nullptr; // the task as its own type, for the type table's field parsers
        bool isAction = false;
    };
    using Factory = Made (*)();

    template <class T>
    static TypeBuilder<T> Register(TypeRegistry& types, std::string name) {
        static_assert(std::is_base_of_v<ActionTask, T> || std::is_base_of_v<ConditionTask, T>);
        Add(typeid(T), [] {
            auto task = std::make_unique<T>();
            void* fields = task.get();
            return Made{std::move(task), fields, std::is_base_of_v<ActionTask, T>};
        });
        return types.Record<T>(std::move(name));
    }
    // The factory of a registered task type, or null.
    static Factory Find(std::type_index type);

private:
    static void Add(std::type_index type, Factory factory);
};
