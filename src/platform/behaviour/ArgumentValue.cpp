/*
 * Translates between graph variables and the type table's untyped arguments, where the
 * ArgumentForm alone says what a pointer points to. TypeOf picks the variable type for a form,
 * Call passes a variable's value to a method, and Read stores an argument in a variable. Call and
 * Read must agree on the pointed-to type of each form.
 */
#include "platform/behaviour/ArgumentValue.h"

std::optional<VariableType> argument::TypeOf(ArgumentForm form, std::type_index type) {
    switch (form) {
    case ArgumentForm::BOOL:
        return VariableType{VariableKind::BOOL};
    case ArgumentForm::INTEGER:
        // Enums travel as integers too, so only the registry can tell them apart; the variable
        // type then keeps which enum it is.
        if (TypeRegistry::Global().FindEnum(type)) return VariableType{VariableKind::ENUM, type};
        return VariableType{VariableKind::INT};
    case ArgumentForm::FLOAT:
        return VariableType{VariableKind::FLOAT};
    case ArgumentForm::STRING:
        return VariableType{VariableKind::STRING};
    case ArgumentForm::RECORD:
        return VariableType{VariableKind::RECORD, type};
    case ArgumentForm::OBJECT:
        // SceneObject and Transform have kinds of their own; another type is taken as a component
        // and keeps its type.
        if (type == std::type_index(typeid(SceneObject))) return VariableType{VariableKind::OBJECT};
        if (type == std::type_index(typeid(Transform))) return VariableType{VariableKind::TRANSFORM};
        return VariableType{VariableKind::COMPONENT, type};
    case ArgumentForm::NONE:
    case ArgumentForm::OTHER:
        break;
    }
    return std::nullopt;
}

bool argument::Call(const MethodInfo& method, Component& target, const ParameterBase& value) {
    const VariableValue& v = value.Value();
    switch (method.argumentForm) {
    case ArgumentForm::BOOL:
        method.callWithArgument(target, &v.boolean);
        return true;
    case ArgumentForm::INTEGER:
        method.callWithArgument(target, &v.integer);
        return true;
    case ArgumentForm::FLOAT: {
        // A FLOAT argument is passed as a double, as Read also expects, so the number is widened
        // into a local that lives through the call.
        const double d = v.number;
        method.callWithArgument(target, &d);
        return true;
    }
    case ArgumentForm::STRING:
        method.callWithArgument(target, &v.text);
        return true;
    case ArgumentForm::RECORD:
        method.callWithArgument(target, &v.record);
        return true;
    case ArgumentForm::OBJECT: {
        // The argument is the address of an Object pointer, not the object's own address.
        Object* o = v.object.Get();
        method.callWithArgument(target, &o);
        return true;
    }
    case ArgumentForm::NONE:
    case ArgumentForm::OTHER:
        break;
    }
    return false;
}

void argument::Read(ArgumentForm form, const void* a, VariableValue& out) {
    switch (form) {
    case ArgumentForm::BOOL:
        out.boolean = *static_cast<const bool*>(a);
        break;
    case ArgumentForm::INTEGER:
        out.integer = *static_cast<const long long*>(a);
        break;
    case ArgumentForm::FLOAT:
        out.number = float(*static_cast<const double*>(a));
        break;
    case ArgumentForm::STRING:
        out.text = *static_cast<const std::string*>(a);
        break;
    case ArgumentForm::RECORD:
        out.record = *static_cast<const std::shared_ptr<void>*>(a);
        break;
    case ArgumentForm::OBJECT:
        // The argument points to a pointer, so it is read once to get the object that the variable
        // will refer to.
        out.object.Reset(const_cast<Object*>(*static_cast<Object* const*>(a)));
        break;
    case ArgumentForm::NONE:
    case ArgumentForm::OTHER:
        break;
    }
}
