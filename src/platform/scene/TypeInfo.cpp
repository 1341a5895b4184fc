#include "platform/scene/TypeInfo.h"

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::string TypeInfo::Check(const void* instance) const {
    for (const auto& check : checks)
        if (std::string problem = check(instance); !problem.empty()) return problem;
    return {};
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    // Last registration wins, so a derived type's method replaces its base's of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const EventInfo* TypeInfo::FindEvent(std::string_view n) const {
    for (const EventInfo& e : events)
        if (e.name == n) return &e;
    return nullptr;
}
