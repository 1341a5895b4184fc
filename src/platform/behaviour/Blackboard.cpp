/*
 * Holds variables as separately allocated objects in a list and finds them by name. Parse builds
 * that list from scene data, setting plain values at once and leaving object references to a
 * deferred step; Copy duplicates it and redirects the references. Declare and Parse both refuse a
 * second variable under a name already taken.
 */
#include "platform/behaviour/Blackboard.h"

#include "platform/loading/TypeRegistry.h"

// Searches linearly with an exact match. The pointer returned stays valid while the list grows,
// because only the owning pointers move.
BlackboardVariable* Blackboard::Find(std::string_view name) const {
    for (auto& v : variables.list)
        if (v->name == name) return v.get();
    return nullptr;
}

BlackboardVariable* Blackboard::Declare(std::string_view name, const VariableType& type) {
    if (BlackboardVariable* v = Find(name)) {
        // The existing variable is returned with its current value untouched.
        if (v->type == type) return v;
        Log::Warning("Blackboard variable '" + std::string(name) + "' is a " + v->type.Name() + ", not a " +
                     type.Name());
        return nullptr;
    }
    auto v = std::make_unique<BlackboardVariable>();
    v->name = std::string(name);
    v->type = type;
    variables.list.push_back(std::move(v));
    return variables.list.back().get();
}

void Blackboard::Reflect(TypeBuilder<Blackboard>& t) {
    t.Field("variables", &Blackboard::variables);
}

bool FieldTraits<BlackboardVariables>::Parse(const DataValue& v, BlackboardVariables& out, LoadContext& ctx) {
    // Parsing replaces the earlier contents. After a failure the list holds just the variables
    // read before the bad one.
    out.list.clear();
    for (const DataValue& item : v.items) {
        const DataValue* name = item.Field("name");
        const DataValue* type = item.Field("type");
        if (!name || name->text.empty()) return ctx.Fail(item.line, "a blackboard variable needs a name");
        if (!type) return ctx.Fail(item.line, "blackboard variable '" + name->text + "' needs a type");
        // A misspelt field such as "vlaue" ends the parse with its line instead of being silently
        // ignored.
        for (auto& [field, value] : item.fields)
            if (field != "name" && field != "type" && field != "value")
                return ctx.Fail(value.line, "unknown field '" + field + "' of a blackboard variable");
        for (auto& existing : out.list)
            if (existing->name == name->text)
                return ctx.Fail(item.line, "blackboard variable '" + name->text + "' is declared twice");
        std::optional<VariableType> t = VariableType::FromName(type->text);
        if (!t) return ctx.Fail(type->line, "unknown variable type '" + type->text + "'");
        auto variable = std::make_unique<BlackboardVariable>();
        variable->name = name->text;
        variable->type = *t;
        // The value is optional; without it the variable keeps its default state.
        if (const DataValue* value = item.Field("value")) {
            const VariableKind kind = t->kind;
            if (kind == VariableKind::OBJECT || kind == VariableKind::TRANSFORM ||
                kind == VariableKind::COMPONENT) {
                // An empty text or "null" leaves the reference empty and defers nothing.
                if (!value->text.empty() && value->text != "null") {
                    // This address survives the move into the list below, since only the
                    // unique_ptr moves. The variable must still exist when the deferred step runs.
                    BlackboardVariable* target = variable.get();
                    SceneObject* from = ctx.currentObject;
                    std::string path = value->text;
                    int line = value->line;
                    ctx.Defer([target, from, path, line](LoadContext& c) {
                        const VariableType wanted = target->type;
                        Object* found = fieldio::ResolveReference(
                            path, from, c, line, wanted.kind == VariableKind::TRANSFORM,
                            wanted.kind == VariableKind::OBJECT, [&wanted](Component* comp) -> Object* {
                                const TypeInfo* info = comp->GetTypeInfo();
                                // A variable of plain Component type accepts whichever component
                                // is offered; otherwise the type must match exactly, so a class
                                // derived from the wanted one is not accepted.
                                if (wanted.type == std::type_index(typeid(Component))) return comp;
                                return info && info->type == wanted.type ? comp : nullptr;
                            });
                        target->value.object.Reset(found);
                        return found != nullptr;
                    });
                }
            } else if (!variable->value.Parse(*value, *t, ctx)) {
                return false;
            }
        }
        out.list.push_back(std::move(variable));
    }
    return true;
}

void FieldTraits<BlackboardVariables>::Copy(const BlackboardVariables& from, BlackboardVariables& to,
                                            CopyContext& ctx) {
    to.list.clear();
    for (auto& v : from.list) {
        // The copied variable still refers to the same object as its source, so the next step
        // points a live reference at what ctx.Map returns for it.
        auto copy = std::make_unique<BlackboardVariable>(*v);
        if (Object* o = v->value.object.Get()) copy->value.object.Reset(ctx.Map(o));
        to.list.push_back(std::move(copy));
    }
}
