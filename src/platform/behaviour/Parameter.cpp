/*
 * Turns a value read from a graph file into a parsed constant or a pointer to a blackboard
 * variable. Read keeps the text and splits off a binding name; a deferred call later has the
 * binder current at that moment resolve it.
 */
#include "platform/behaviour/Parameter.h"

#include "platform/behaviour/Blackboard.h"

namespace {
ParameterBinder*& CurrentBinder() {
    static ParameterBinder* binder = nullptr;
    return binder;
}
} // namespace

void ParameterBase::Read(const DataValue& v) {
    _given = true;
    _line = v.line;
    _binding.clear();
    _text = v;
    const std::string& t = v.text;
    // "{speed}" gives the name "speed"; "{}" gives an empty name, which the binder takes as a
    // constant.
    if (t.size() >= 2 && t.front() == '{' && t.back() == '}') _binding = t.substr(1, t.size() - 2);
}

ParameterBinder* ParameterBinder::Current() {
    return CurrentBinder();
}

void ParameterBinder::SetCurrent(ParameterBinder* binder) {
    CurrentBinder() = binder;
}

bool ParameterBinder::Bind(ParameterBase& p, const VariableType& type) {
    p._type = type;
    p._bound = nullptr;
    // A parameter left out of the file keeps its initial constant.
    if (!p._given) return true;
    if (p._binding.empty()) return p._constant.Parse(p._text, type, _ctx);
    BlackboardVariable* v = _board ? _board->Find(p._binding) : nullptr;
    if (!v)
        return _ctx.Fail(p._line, "no blackboard variable '" + p._binding + "'" +
                                      (_board ? "" : " (the owner has no blackboard)"));
    if (!type.Accepts(v->type))
        return _ctx.Fail(p._line, "blackboard variable '" + p._binding + "' is a " + v->type.Name() +
                                      ", not a " + type.Name());
    p._bound = v;
    return true;
}

bool ParameterBinder::BindVariable(ParameterBase& p, const char* what, bool optional, int line) {
    if (!p._given) return optional || _ctx.Fail(line, std::string(what) + " is missing");
    if (p._binding.empty())
        return _ctx.Fail(p._line, std::string(what) + " must name a blackboard variable, as {name}");
    BlackboardVariable* v = _board ? _board->Find(p._binding) : nullptr;
    // The lookup has failed, so Bind repeats it and records the error.
    if (!v) return Bind(p, p._type);
    return Bind(p, v->type);
}

bool detail::DeferParameter(ParameterBase& p, LoadContext& ctx) {
    // The deferred call keeps this raw pointer, so the parameter must stay at its address until
    // references resolve.
    ParameterBase* target = &p;
    ctx.Defer([target](LoadContext& c) {
        ParameterBinder* binder = ParameterBinder::Current();
        if (!binder) return c.Fail(target->Line(), "a task parameter outside a graph");
        return binder->Bind(*target, target->Type());
    });
    return true;
}
