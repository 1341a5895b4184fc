#pragma once
// Task parameters. A parameter is a constant from the graph file or, written "{name}", bound to the
// blackboard variable of that name, which the task then reads and writes. Bindings resolve when the
// graph loads; a missing variable or one of another type is a load error. Param<T> has its type
// from T; DynamicParam takes its type from its task when the task binds (SetVariable's value has the
// type of its variable).
#include <string>

#include "platform/behaviour/BlackboardVariable.h"
#include "platform/loading/FieldTraits.h"

class Blackboard;
class ParameterBinder;

class ParameterBase {
public:
    bool IsBound() const { return _bound != nullptr; }
    // Given in the file, as a constant or a binding.
    bool IsGiven() const { return _given; }
    const VariableType& Type() const { return _type; }
    const VariableValue& Value() const { return _bound ? _bound->value : _constant; }
    VariableValue& MutableValue() { return _bound ? _bound->value : _constant; }
    const std::string& BindingName() const { return _binding; }
    // The bound variable's own type (a component variable may be of a type derived from the
    // parameter's), or null when not bound.
    const VariableType* BoundType() const { return _bound ? &_bound->type : nullptr; }
    int Line() const { return _line; }

    // Reads "{name}" as a binding, anything else as a constant text kept for the binder.
    void Read(const DataValue& v);

protected:
    friend class ParameterBinder;

    VariableType _type;
    VariableValue _constant;
    BlackboardVariable* _bound = nullptr;
    std::string _binding;
    DataValue _text;
    int _line = 0;
    bool _given = false;
};

template <class T>
class Param : public ParameterBase {
public:
    Param() { _type = ValueTraits<T>::Type(); }
    Param(const T& initial) : Param() { ValueTraits<T>::Write(_constant, initial); }

    decltype(auto) Get() const { return ValueTraits<T>::Read(Value()); }
    void Set(const T& value) { ValueTraits<T>::Write(MutableValue(), value); }
};

class DynamicParam : public ParameterBase {
public:
    void SetType(const VariableType& type) { _type = type; }
};

// Resolves parameters against one blackboard while a graph loads. Param<T> fields bind themselves
// as they are read; tasks bind their DynamicParams in GraphTask::OnBind.
class ParameterBinder {
public:
    ParameterBinder(Blackboard* board, LoadContext& ctx) : _board(board), _ctx(ctx) {}
    // Binds or parses `p` as `type`; false after recording the error.
    bool Bind(ParameterBase& p, const VariableType& type);
    // Binds `p` to its variable, taking the variable's type; a constant is an error (unless `p` was
    // not given and is `optional`).
    bool BindVariable(ParameterBase& p, const char* what, bool optional, int line);
    bool Fail(int line, const std::string& message) { return _ctx.Fail(line, message); }
    LoadContext& Context() { return _ctx; }
    // The binder that parameters read while a graph loads bind against.
    static ParameterBinder* Current();
    static void SetCurrent(ParameterBinder* binder);

private:
    Blackboard* _board;
    LoadContext& _ctx;
};

namespace detail {
// Binds the parameter when the graph's references resolve, against the binder of that moment.
bool DeferParameter(ParameterBase& p, LoadContext& ctx);
} // namespace detail

template <class T>
struct FieldTraits<Param<T>> {
    static bool Parse(const DataValue& v, Param<T>& out, LoadContext& ctx) {
        out.Read(v);
        return detail::DeferParameter(out, ctx);
    }
    static void Copy(const Param<T>&, Param<T>&, CopyContext&) {}
};

template <>
struct FieldTraits<DynamicParam> {
    static bool Parse(const DataValue& v, DynamicParam& out, LoadContext&) {
        out.Read(v);
        return true;
    }
    static void Copy(const DynamicParam&, DynamicParam&, CopyContext&) {}
};
