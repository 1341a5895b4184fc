#pragma once
// A component of named, typed variables shared by the graphs that run on its object and by code.
// The scene declares variables with initial values; code sets and reads them by name. A graph binds
// its task parameters to variables when it loads, so variables a graph uses must exist by then.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/behaviour/BlackboardVariable.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class Blackboard : public Component {
public:
    BlackboardVariables variables;

    BlackboardVariable* Find(std::string_view name) const;
    // The variable of this name and type, added when missing; null (and a warning) when the name is
    // taken by a variable of another type.
    BlackboardVariable* Declare(std::string_view name, const VariableType& type);

    // Sets the variable, adding it when missing; false (and a warning) when it has another type.
    template <class T>
    bool Set(std::string_view name, const T& value) {
        BlackboardVariable* v = Declare(name, ValueTraits<T>::Type());
        if (!v) return false;
        ValueTraits<T>::Write(v->value, value);
        return true;
    }
    // The value, or nothing when there is no such variable of this type.
    template <class T>
    std::optional<std::decay_t<decltype(ValueTraits<T>::Read(std::declval<VariableValue>()))>>
    Get(std::string_view name) const {
        BlackboardVariable* v = Find(name);
        if (!v || !(v->type == ValueTraits<T>::Type())) return std::nullopt;
        return ValueTraits<T>::Read(v->value);
    }

    static void Reflect(TypeBuilder<Blackboard>& t);
};
