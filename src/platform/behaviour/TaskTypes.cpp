/*
 * Keeps the task factories in one list, searched from the front and built on first use, so
 * registration does not depend on static initialisation order.
 */
#include "platform/behaviour/TaskTypes.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::type_index, TaskTypes::Factory>>& Factories() {
    static std::vector<std::pair<std::type_index, TaskTypes::Factory>> list;
    return list;
}
} // namespace

TaskTypes::Factory TaskTypes::Find(std::type_index type) {
    for (auto& [t, f] : Factories())
        if (t == type) return f;
    return nullptr;
}

void TaskTypes::Add(std::type_index type, Factory factory) {
    // The first factory added for a type stays.
    if (!Find(type)) Factories().emplace_back(type, factory);
}
