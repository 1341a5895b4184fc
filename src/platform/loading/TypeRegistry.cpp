/*
 * Holds the lookups of the type table and the reading of enum values from text. Types are
 * identified by type_index and found by a linear search; Add returns the existing entry when a
 * type comes a second time.
 */
#include "platform/loading/TypeRegistry.h"

#include <charconv>

// Names are tried first, then a whole number that equals some member's value. With members 0, 1
// and 2, "2" is accepted while "3" and "2x" are refused. `out` is left alone on failure.
bool EnumInfo::Parse(std::string_view text, long long& out) const {
    for (auto& [n, v] : members)
        if (n == text) {
            out = v;
            return true;
        }
    // A number must be one of the members' values.
    long long n = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    for (auto& [name, v] : members)
        if (v == n) return out = n, true;
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo* TypeRegistry::Add(std::string name, std::type_index type, bool& existed) {
    // Only the type is compared: registering it again under another name returns the first entry
    // with its old name.
    for (auto& t : _types)
        if (t->type == type) {
            existed = true;
            return t.get();
        }
    existed = false;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    _types.push_back(std::move(info));
    return _types.back().get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto& t : _types)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (auto& t : _types)
        if (t->type == type) return t.get();
    return nullptr;
}

// The pointer leads into a vector, so it may become invalid when another enum is registered.
const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    for (auto& [t, info] : _enums)
        if (t == type) return &info;
    return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name, std::type_index& type) const {
    for (auto& [t, info] : _enums)
        if (info.name == name) {
            type = t;
            return &info;
        }
    return nullptr;
}
