/*
 * Copies, compares, parses and prints a value that has a separate member for each group of kinds.
 * The value does not store its own kind, so the caller passes it in, and it must match the kind
 * the value was written with, or a member that was never set is read. Enums share the integer
 * member, both vector kinds share one vector, and objects, transforms and components share one
 * reference.
 */
#include "platform/behaviour/VariableValue.h"

#include <cstdio>

#include "platform/loading/DataValue.h"
#include "platform/loading/FieldTraits.h"
#include "platform/loading/LoadContext.h"
#include "platform/loading/TypeRegistry.h"

// Writes only the member of the given kind; the others keep what they held.
void VariableValue::Assign(const VariableValue& from, VariableKind kind) {
    switch (kind) {
    case VariableKind::BOOL:
        boolean = from.boolean;
        break;
    case VariableKind::INT:
    case VariableKind::ENUM:
        integer = from.integer;
        break;
    case VariableKind::FLOAT:
        number = from.number;
        break;
    case VariableKind::STRING:
        text = from.text;
        break;
    case VariableKind::VECTOR2:
    case VariableKind::VECTOR3:
        vector = from.vector;
        break;
    case VariableKind::COLOR:
        color = from.color;
        break;
    case VariableKind::OBJECT:
    case VariableKind::TRANSFORM:
    case VariableKind::COMPONENT:
        object = from.object;
        break;
    case VariableKind::OBJECT_LIST:
        objects = from.objects;
        break;
    case VariableKind::RECORD:
        // Shares the record and does not clone it, so a change made through one value shows in the
        // other.
        record = from.record;
        break;
    }
}

bool VariableValue::Equals(const VariableValue& o, VariableKind kind) const {
    switch (kind) {
    case VariableKind::BOOL:
        return boolean == o.boolean;
    case VariableKind::INT:
    case VariableKind::ENUM:
        return integer == o.integer;
    case VariableKind::FLOAT:
        return number == o.number;
    case VariableKind::STRING:
        return text == o.text;
    case VariableKind::VECTOR2:
    case VariableKind::VECTOR3:
        // Compares z for a Vector2 as well, which works because Parse and ValueTraits set it to 0.
        return vector == o.vector;
    case VariableKind::COLOR:
        return color == o.color;
    case VariableKind::OBJECT:
    case VariableKind::TRANSFORM:
    case VariableKind::COMPONENT:
        // Compares identity, and a destroyed object reads as null, so two references to different
        // destroyed objects are equal.
        return object.Get() == o.object.Get();
    case VariableKind::OBJECT_LIST:
        return objects == o.objects;
    case VariableKind::RECORD:
        // Equal only when both point to the same record, whatever the contents.
        return record == o.record;
    }
    return false;
}

int VariableValue::Compare(const VariableValue& o, VariableKind kind) const {
    // Kinds other than FLOAT compare the integer member: 2 against 5 gives -1. A NaN is neither
    // below nor above, so it gives 0.
    if (kind == VariableKind::FLOAT) return number < o.number ? -1 : number > o.number ? 1 : 0;
    return integer < o.integer ? -1 : integer > o.integer ? 1 : 0;
}

bool VariableValue::Parse(const DataValue& v, const VariableType& type, LoadContext& ctx) {
    switch (type.kind) {
    case VariableKind::BOOL:
        return fieldio::ParseBool(v, boolean, ctx);
    case VariableKind::INT:
        return fieldio::ParseInt(v, integer, ctx);
    case VariableKind::ENUM:
        return fieldio::ParseEnum(v, type.type, integer, ctx);
    case VariableKind::FLOAT: {
        // Parsed into a local first, so a failed parse leaves the number unchanged.
        double d = 0;
        if (!fieldio::ParseDouble(v, d, ctx)) return false;
        number = float(d);
        return true;
    }
    case VariableKind::STRING:
        text = v.text;
        return true;
    case VariableKind::VECTOR2:
        // Clears z, which a parse of two floats does not fill.
        vector = {};
        return fieldio::ParseFloats(v, &vector.x, 2, 2, ctx);
    case VariableKind::VECTOR3:
        vector = {};
        return fieldio::ParseFloats(v, &vector.x, 2, 3, ctx);
    case VariableKind::COLOR:
        return fieldio::ParseColor(v, color, ctx);
    default:
        // An empty or null constant is accepted without touching any member, so a fresh value
        // keeps its null object or record and its empty list.
        if (v.text.empty() || v.text == "null") return true;
        return ctx.Fail(v.line,
                        "a " + type.Name() + " cannot be given as a constant here, only bound to a variable");
    }
}

std::string VariableValue::ToString(const VariableType& type) const {
    char buffer[96];
    switch (type.kind) {
    case VariableKind::BOOL:
        return boolean ? "true" : "false";
    case VariableKind::INT:
        return std::to_string(integer);
    case VariableKind::ENUM:
        // An unregistered enum, or a number that no member has, is printed as the plain integer.
        // If members share a number, the first one listed gives the name.
        if (const EnumInfo* e = TypeRegistry::Global().FindEnum(type.type))
            for (auto& [name, value] : e->members)
                if (value == integer) return name;
        return std::to_string(integer);
    case VariableKind::FLOAT:
        std::snprintf(buffer, sizeof buffer, "%g", number);
        return buffer;
    case VariableKind::STRING:
        return text;
    case VariableKind::VECTOR2:
        std::snprintf(buffer, sizeof buffer, "(%g, %g)", vector.x, vector.y);
        return buffer;
    case VariableKind::VECTOR3:
        std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", vector.x, vector.y, vector.z);
        return buffer;
    case VariableKind::COLOR:
        // A %g number takes at most 13 characters, so four of them with punctuation and terminator
        // need 61 of the 96 bytes.
        std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", color.r, color.g, color.b, color.a);
        return buffer;
    case VariableKind::OBJECT:
    case VariableKind::TRANSFORM:
    case VariableKind::COMPONENT: {
        Object* o = object.Get();
        if (!o) return "null";
        // The name in brackets is the declared type, not the object's own: a variable of type
        // Component prints Component even when it holds a derived one.
        if (auto* c = dynamic_cast<Component*>(o))
            return c->GetSceneObject().GetName() + " (" + type.Name() + ")";
        if (auto* t = dynamic_cast<Transform*>(o)) return t->GetSceneObject().GetName() + " (Transform)";
        return static_cast<SceneObject*>(o)->GetName() + " (SceneObject)";
    }
    case VariableKind::OBJECT_LIST:
        return std::to_string(objects.size()) + " objects";
    case VariableKind::RECORD:
        return record ? type.Name() : "null";
    }
    return {};
}
