/*
 * Turns the XML text of a graph into a behaviour tree or state graph that is ready to tick, or
 * into one error message with a line. FromText parses the text, creates the graph and fills its
 * context, then drives a Builder through three steps: declare the variables, build nodes and
 * tasks, bind the parameters. The order matters, because parameters name variables and GoToState
 * looks up states while binding. A failure in any step throws the whole graph away.
 */
#include "platform/behaviour/GraphBuilder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "platform/behaviour/ActionNode.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/Blackboard.h"
#include "platform/behaviour/ConditionNode.h"
#include "platform/behaviour/CooldownNode.h"
#include "platform/behaviour/InverterNode.h"
#include "platform/behaviour/ParallelNode.h"
#include "platform/behaviour/Parameter.h"
#include "platform/behaviour/RepeatNode.h"
#include "platform/behaviour/SequentialNode.h"
#include "platform/behaviour/StateGraph.h"
#include "platform/behaviour/TaskTypes.h"
#include "platform/behaviour/TimeoutNode.h"
#include "platform/behaviour/WaitUntilNode.h"
#include "platform/loading/LoadContext.h"
#include "platform/loading/Resources.h"
#include "platform/loading/detail/XmlValue.h"

namespace {
// MakeNode calls itself for nested elements, so this also bounds the depth of the call stack.
constexpr int MaxDepth = 100;

// Builds one graph: walks the XML, makes nodes and tasks, then binds their parameters.
class Builder {
public:
    // Holds references only: the line index, load context and graph context must outlive the
    // builder. Nodes and tasks are handed the same graph context.
    Builder(const xmlvalue::LineIndex& lines, LoadContext& ctx, GraphContext& graph)
        : _lines(lines), _ctx(ctx), _graph(graph) {}

    // The offset counts from the start of the parsed text, so the index must be made from that
    // same text.
    int Line(const pugi::xml_node& n) const { return _lines.LineAt(n.offset_debug()); }
    bool Fail(const pugi::xml_node& n, const std::string& message) { return _ctx.Fail(Line(n), message); }

    // Only the listed attributes are allowed on `n`.
    bool Attributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
        // An empty list allows no attributes at all, as for <enter> or <anyState>. The first
        // unknown one ends the check.
        for (pugi::xml_attribute a : n.attributes()) {
            bool ok = false;
            for (const char* name : allowed)
                ok = ok || std::strcmp(a.name(), name) == 0;
            if (!ok)
                return Fail(n, "unknown attribute '" + std::string(a.name()) + "' of <" + n.name() + ">");
        }
        return true;
    }
    // A missing optional attribute gives the fallback, while a missing required one is an error.
    // Text that is present but malformed is an error in both cases. An empty result means the
    // failure has been reported already.
    std::optional<float> Number(const pugi::xml_node& n, const char* name, bool required, float fallback) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) {
            if (required) Fail(n, "<" + std::string(n.name()) + "> needs " + name);
            return required ? std::nullopt : std::optional<float>(fallback);
        }
        char* end = nullptr;
        const float v = std::strtof(a.value(), &end);
        // The whole text must be a number: "2s" leaves end at the s and is refused. Writing !(v >=
        // 0) instead of v < 0 also catches NaN, and the upper limit refuses infinity and keeps
        // later conversions to int in range.
        if (!*a.value() || *end || !(v >= 0) || v > 1e9f) {
            Fail(n, std::string(name) + " of <" + n.name() + "> must be a number of 0 or more, got '" +
                        a.value() + "'");
            return std::nullopt;
        }
        return v;
    }
    // Without a name the label is made of kind and line, such as "sequence:12"; for tasks the kind
    // is the type name.
    std::string Label(const pugi::xml_node& n, const char* kind) const {
        if (const char* name = n.attribute("name").value(); *name) return name;
        return std::string(kind) + ":" + std::to_string(Line(n));
    }
    // The graph's own variables, declared in the owner's blackboard when missing: the same items as
    // a scene's Blackboard takes.
    bool DeclareVariables(const pugi::xml_node& root, Blackboard* board) {
        // Has to run before Bind, since task parameters may refer to the variables declared here.
        pugi::xml_node declared = root.child("variables");
        if (!declared) return true;
        if (!board) return Fail(declared, "the graph declares variables, but its owner has no blackboard");
        BlackboardVariables variables;
        if (!FieldTraits<BlackboardVariables>::Parse(xmlvalue::ToDataValue(declared, _lines), variables,
                                                     _ctx))
            return false;
        for (auto& v : variables.list) {
            // A variable the blackboard already has keeps its current value, so the owner's
            // setting wins over the graph's initial value. Only the types must agree: a graph that
            // declares a bool where the board has a number fails to load.
            if (BlackboardVariable* existing = board->Find(v->name)) {
                if (!(existing->type == v->type))
                    return Fail(declared, "the graph declares '" + v->name + "' a " + v->type.Name() +
                                              ", but the blackboard has a " + existing->type.Name());
                continue;
            }
            board->Declare(v->name, v->type)->value = v->value;
        }
        return true;
    }
    // Variables are dealt with by DeclareVariables, so they are left out here and don't count
    // towards the single child of a <behaviourTree>.
    static std::vector<pugi::xml_node> RootElements(const pugi::xml_node& root) {
        std::vector<pugi::xml_node> list = Elements(root);
        std::erase_if(list,
                      [](const pugi::xml_node& n) { return std::string_view(n.name()) == "variables"; });
        return list;
    }
    static std::vector<pugi::xml_node> Elements(const pugi::xml_node& n) {
        std::vector<pugi::xml_node> list;
        // Comments and text between tags are nodes too in pugixml; skipping them lets an
        // <inverter> hold a comment beside its one child.
        for (pugi::xml_node c : n.children())
            if (c.type() == pugi::node_element) list.push_back(c);
        return list;
    }

    // A task of the element's type attribute, its parameters read from the other attributes and
    // child elements.
    std::unique_ptr<GraphTask> MakeTask(const pugi::xml_node& n, bool wantAction) {
        const char* typeName = n.attribute("type").value();
        if (!*typeName) {
            Fail(n, "<" + std::string(n.name()) + "> needs a task type");
            return nullptr;
        }
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        // A name can be registered without being a task, as components are; it then has no factory
        // and gets the same message as an unknown name.
        TaskTypes::Factory factory = info ? TaskTypes::Find(info->type) : nullptr;
        if (!factory) {
            Fail(n, "unknown task class '" + std::string(typeName) + "'");
            return nullptr;
        }
        TaskTypes::Made made = factory();
        // This check is what makes the cast in Task valid, so it must come before the task is
        // handed out.
        if (made.isAction != wantAction) {
            Fail(n, std::string(typeName) + " is " + (made.isAction ? "an action" : "a condition") +
                        " task, not " + (wantAction ? "an action" : "a condition"));
            return nullptr;
        }
        const DataValue value = xmlvalue::ToDataValue(n, _lines);
        for (auto& [field, v] : value.fields) {
            // These three belong to the node around the task: type was read above, name goes into
            // the label and weight is read by Sequential. A task field with one of these names
            // could not be set from a graph.
            if (field == "type" || field == "name" || field == "weight") continue;
            const FieldInfo* f = info->FindField(field);
            if (!f) {
                _ctx.Fail(v.line, "unknown parameter '" + field + "' of " + typeName);
                return nullptr;
            }
            // The parser registered for the field writes straight into the new task. Bindings to
            // variables are completed later, in Bind.
            if (!f->parse(made.fields, v, _ctx)) return nullptr;
        }
        if (!value.items.empty()) {
            _ctx.Fail(value.items.front().line, std::string("<item> is not a parameter of ") + typeName);
            return nullptr;
        }
        // OnBind reports errors with Line and reaches the graph through Graph, so the context must
        // be set before binding.
        made.task->SetContext(_graph, Line(n));
        // The list only borrows the task, which the caller comes to own. After a failed build some
        // of these pointers are dangling, so Bind may run only when all nodes were built.
        _tasks.push_back(made.task.get());
        return std::move(made.task);
    }
    template <class T>
    std::unique_ptr<T> Task(const pugi::xml_node& n, bool wantAction) {
        std::unique_ptr<GraphTask> t = MakeTask(n, wantAction);
        // The static cast relies on wantAction agreeing with T: true for ActionTask, false for
        // ConditionTask. A null task passes through as null.
        return std::unique_ptr<T>(static_cast<T*>(t.release()));
    }

    std::unique_ptr<Node> One(const pugi::xml_node& n, int depth) {
        // Used by the nodes that wrap a single child; none and several are both refused, and the
        // child counts as one level deeper.
        std::vector<pugi::xml_node> children = Elements(n);
        if (children.size() != 1) {
            Fail(n, "<" + std::string(n.name()) + "> needs exactly one child node");
            return nullptr;
        }
        return MakeNode(children[0], depth + 1);
    }

    std::unique_ptr<Node> MakeNode(const pugi::xml_node& n, int depth) {
        // The outermost node has depth 1, so 100 levels are accepted and the 101st is refused. A
        // null result anywhere below is passed up, with the error already recorded.
        if (depth > MaxDepth) {
            Fail(n, "nodes nested deeper than " + std::to_string(MaxDepth));
            return nullptr;
        }
        const std::string kind = n.name();
        // Attributes is not called for these two, because their attributes are task parameters and
        // MakeTask refuses the unknown ones.
        if (kind == "action" || kind == "condition") {
            if (kind == "action") {
                auto task = Task<ActionTask>(n, true);
                if (!task) return nullptr;
                return std::make_unique<ActionNode>(_graph, Label(n, n.attribute("type").value()),
                                                    std::move(task));
            }
            auto task = Task<ConditionTask>(n, false);
            if (!task) return nullptr;
            return std::make_unique<ConditionNode>(_graph, Label(n, n.attribute("type").value()),
                                                   std::move(task));
        }
        if (kind == "sequence" || kind == "selector" || kind == "randomSelector") {
            if (!Attributes(n, {"name", "weight", "reactive"})) return nullptr;
            const bool random = kind == "randomSelector";
            const std::string reactive = n.attribute("reactive").value();
            // Leaving reactive out means false; anything but the two exact words is an error
            // rather than a silent false.
            if (!reactive.empty() && reactive != "true" && reactive != "false") {
                Fail(n, "reactive must be true or false");
                return nullptr;
            }
            // A random selector is a SELECTOR with weights; an ordinary selector gets an empty
            // weight list.
            return Sequential(n, depth,
                              kind == "sequence" ? SequentialNode::Mode::SEQUENCE
                                                 : SequentialNode::Mode::SELECTOR,
                              reactive == "true", random);
        }
        if (kind == "parallel") {
            if (!Attributes(n, {"name", "weight", "policy"})) return nullptr;
            const std::string policy = n.attribute("policy").value();
            if (!policy.empty() && policy != "success" && policy != "failure") {
                Fail(n, "policy of <parallel> must be success or failure, got '" + policy + "'");
                return nullptr;
            }
            // Without a policy the node gets FAILURE.
            auto node = std::make_unique<ParallelNode>(_graph, Label(n, "parallel"),
                                                       policy == "success" ? ParallelNode::Policy::SUCCESS
                                                                           : ParallelNode::Policy::FAILURE);
            for (pugi::xml_node c : Elements(n)) {
                auto child = MakeNode(c, depth + 1);
                if (!child) return nullptr;
                node->Add(std::move(child));
            }
            if (node->ChildCount() == 0) {
                Fail(n, "<parallel> needs children");
                return nullptr;
            }
            // Finish follows the last Add, here as in Sequential and Steps.
            node->Finish();
            return node;
        }
        if (kind == "inverter") {
            if (!Attributes(n, {"name", "weight"})) return nullptr;
            auto child = One(n, depth);
            return child ? std::make_unique<InverterNode>(_graph, Label(n, "inverter"), std::move(child))
                         : nullptr;
        }
        if (kind == "repeat") {
            if (!Attributes(n, {"name", "weight", "times"})) return nullptr;
            // Zero stands for endless repetition. It stays when times is missing or "forever", and
            // a written 0 is refused below, so it can't be asked for by number.
            int times = 0;
            if (pugi::xml_attribute a = n.attribute("times"); a && std::string(a.value()) != "forever") {
                auto v = Number(n, "times", true, 0);
                if (!v) return nullptr;
                // The round trip through int finds fractions: 2.5 becomes 2, which differs. The
                // cast stays in range because Number allows at most 1e9.
                if (*v < 1 || *v != float(int(*v))) {
                    Fail(n, "times of <repeat> must be a whole number from 1 on, or forever");
                    return nullptr;
                }
                times = int(*v);
            }
            auto child = One(n, depth);
            return child ? std::make_unique<RepeatNode>(_graph, Label(n, "repeat"), std::move(child), times,
                                                        std::nullopt)
                         : nullptr;
        }
        if (kind == "repeatUntil") {
            if (!Attributes(n, {"name", "weight", "result"})) return nullptr;
            const std::string result = n.attribute("result").value();
            if (result != "success" && result != "failure") {
                Fail(n, "result of <repeatUntil> must be success or failure");
                return nullptr;
            }
            auto child = One(n, depth);
            // The count is 0 here, so the wanted result is what ends the loop; for <repeat> it is
            // the other way round, with no result given.
            return child ? std::make_unique<RepeatNode>(_graph, Label(n, "repeatUntil"), std::move(child), 0,
                                                        result == "success" ? NodeStatus::SUCCESS
                                                                            : NodeStatus::FAILURE)
                         : nullptr;
        }
        if (kind == "cooldown" || kind == "timeout") {
            if (!Attributes(n, {"name", "weight", "seconds"})) return nullptr;
            // The attribute is required, so the fallback of 0 is not used, though a written 0 is
            // accepted.
            auto seconds = Number(n, "seconds", true, 0);
            if (!seconds) return nullptr;
            auto child = One(n, depth);
            if (!child) return nullptr;
            if (kind == "cooldown")
                return std::make_unique<CooldownNode>(_graph, Label(n, "cooldown"), std::move(child),
                                                      *seconds);
            return std::make_unique<TimeoutNode>(_graph, Label(n, "timeout"), std::move(child), *seconds);
        }
        if (kind == "waitUntil") {
            if (!Attributes(n, {"name", "weight"})) return nullptr;
            std::vector<pugi::xml_node> children = Elements(n);
            if (children.size() != 1 || std::string(children[0].name()) != "condition") {
                Fail(n, "<waitUntil> needs exactly one <condition>");
                return nullptr;
            }
            // The condition's task goes straight into the waiting node, without a ConditionNode
            // around it, which is why the child is checked by name here instead of being built by
            // MakeNode.
            auto task = Task<ConditionTask>(children[0], false);
            return task ? std::make_unique<WaitUntilNode>(_graph, Label(n, "waitUntil"), std::move(task))
                        : nullptr;
        }
        Fail(n, "unknown node kind <" + kind + ">");
        return nullptr;
    }

    std::unique_ptr<SequentialNode> Sequential(const pugi::xml_node& n, int depth, SequentialNode::Mode mode,
                                               bool reactive, bool random) {
        // The weights are read in the same order as the children are added, so weight i belongs to
        // child i. With weight="3" on the first child and none on the second the list is 3, 1.
        std::vector<pugi::xml_node> children = Elements(n);
        std::vector<float> weights;
        if (random)
            for (pugi::xml_node c : children) {
                auto w = Number(c, "weight", false, 1);
                if (!w) return nullptr;
                // Number lets 0 through, so it is refused separately.
                if (*w <= 0) {
                    Fail(c, "weight must be above 0");
                    return nullptr;
                }
                weights.push_back(*w);
            }
        else
            for (pugi::xml_node c : children)
                if (c.attribute("weight")) {
                    // Attributes accepts weight on nodes without knowing their parent; under a
                    // plain sequence or selector it is refused here.
                    Fail(c, "weight only counts inside <randomSelector>");
                    return nullptr;
                }
        const char* kind = random                                   ? "randomSelector"
                           : mode == SequentialNode::Mode::SEQUENCE ? "sequence"
                                                                    : "selector";
        auto node =
            std::make_unique<SequentialNode>(_graph, Label(n, kind), mode, reactive, std::move(weights));
        // No children is not an error here, unlike in <parallel>.
        for (pugi::xml_node c : children) {
            auto child = MakeNode(c, depth + 1);
            if (!child) return nullptr;
            node->Add(std::move(child));
        }
        node->Finish();
        return node;
    }

    // The nodes of a state's <enter>, <update> or <exit>, or a transition's own, run in order.
    std::unique_ptr<SequentialNode> Steps(const std::vector<pugi::xml_node>& children,
                                          const std::string& label) {
        // An empty element still gives a node, merely one without children, so null means failure
        // and nothing else.
        auto node = std::make_unique<SequentialNode>(_graph, label, SequentialNode::Mode::SEQUENCE, false,
                                                     std::vector<float>{});
        for (pugi::xml_node c : children) {
            // Depth starts again at 1 for each list of steps.
            auto child = MakeNode(c, 1);
            if (!child) return nullptr;
            node->Add(std::move(child));
        }
        node->Finish();
        return node;
    }

    // The target is kept as a name, because the state it refers to may come later in the file.
    // FillStates turns it into an index and uses the stored line if that fails.
    bool ReadTransition(const pugi::xml_node& n, const std::string& from, StateGraph::Transition& t) {
        if (!Attributes(n, {"to", "name"})) return false;
        t.targetName = n.attribute("to").value();
        t.line = Line(n);
        if (t.targetName.empty()) return Fail(n, "<transition> needs to");
        std::vector<pugi::xml_node> actions;
        for (pugi::xml_node c : Elements(n)) {
            if (std::string(c.name()) == "condition") {
                if (t.condition) return Fail(c, "a transition has at most one <condition>");
                // Nodes are gathered first and built after the loop, so a <condition> that follows
                // one can be recognised and refused.
                if (!actions.empty())
                    return Fail(c, "the <condition> of a transition comes before its nodes");
                t.condition = Task<ConditionTask>(c, false);
                if (!t.condition) return false;
            } else {
                actions.push_back(c);
            }
        }
        // A transition without nodes leaves actions null.
        if (!actions.empty()) {
            t.actions = Steps(actions, from + " -> " + t.targetName);
            if (!t.actions) return false;
        }
        return true;
    }

    bool ReadState(const pugi::xml_node& n, StateGraph::State& s) {
        if (!Attributes(n, {"name"})) return false;
        s.name = n.attribute("name").value();
        s.line = Line(n);
        if (s.name.empty()) return Fail(n, "<state> needs a name");
        for (pugi::xml_node c : Elements(n)) {
            const std::string kind = c.name();
            // Points at the slot the element fills, so one piece of code serves all three. A slot
            // that is set already shows a repeated element, even an empty one, since Steps returns
            // a node for that too.
            std::unique_ptr<SequentialNode>* part = kind == "enter"    ? &s.enter
                                                    : kind == "update" ? &s.update
                                                    : kind == "exit"   ? &s.exit
                                                                       : nullptr;
            if (part) {
                if (*part) return Fail(c, "<" + kind + "> is given twice in state '" + s.name + "'");
                if (!Attributes(c, {})) return false;
                *part = Steps(Elements(c), s.name + "." + kind);
                if (!*part) return false;
            } else if (kind == "transition") {
                StateGraph::Transition t;
                if (!ReadTransition(c, s.name, t)) return false;
                // Transitions keep the order in which the file gives them.
                s.transitions.push_back(std::move(t));
            } else {
                return Fail(c, "unknown element <" + kind + "> in a state");
            }
        }
        return true;
    }

    // Works in two passes: first all states and transitions are read, then names are resolved to
    // indices. The time attribute is allowed here because FromText reads it.
    bool FillStates(const pugi::xml_node& root, StateGraph& states) {
        StateGraph* graph = &states;
        if (!Attributes(root, {"start", "time"})) return false;
        for (pugi::xml_node c : RootElements(root)) {
            const std::string kind = c.name();
            if (kind == "state") {
                StateGraph::State s;
                if (!ReadState(c, s)) return false;
                for (auto& other : graph->states)
                    if (other.name == s.name) {
                        Fail(c, "state '" + s.name + "' is declared twice");
                        return false;
                    }
                graph->states.push_back(std::move(s));
            } else if (kind == "anyState") {
                if (!Attributes(c, {})) return false;
                // Several <anyState> elements are accepted, and their transitions join one list.
                for (pugi::xml_node t : Elements(c)) {
                    if (std::string(t.name()) != "transition") {
                        Fail(t, "<anyState> holds only transitions");
                        return false;
                    }
                    StateGraph::Transition tr;
                    if (!ReadTransition(t, "any state", tr)) return false;
                    if (!tr.condition) {
                        Fail(t, "a transition of the any-state needs a <condition>");
                        return false;
                    }
                    graph->anyState.push_back(std::move(tr));
                }
            } else {
                Fail(c, "unknown element <" + kind + "> in a state graph");
                return false;
            }
        }
        if (graph->states.empty()) {
            Fail(root, "a state graph needs at least one <state>");
            return false;
        }
        // Gives the position in the list, or -1. With the states "idle" and "run", "run" gives 1.
        // The indices hold as long as the list isn't reordered afterwards.
        auto find = [&](const std::string& name) {
            for (std::size_t i = 0; i < graph->states.size(); ++i)
                if (graph->states[i].name == name) return int(i);
            return -1;
        };
        const std::string start = root.attribute("start").value();
        if (start.empty()) {
            Fail(root, "<stateGraph> needs start");
            return false;
        }
        graph->start = find(start);
        if (graph->start < 0) {
            Fail(root, "start state '" + start + "' does not exist");
            return false;
        }
        // Runs after the last state has been read, so a transition may lead to a state declared
        // further down or to its own state.
        auto resolve = [&](StateGraph::Transition& t) {
            t.target = find(t.targetName);
            return t.target >= 0 ||
                   _ctx.Fail(t.line, "transition to state '" + t.targetName + "', which does not exist");
        };
        for (auto& s : graph->states)
            for (auto& t : s.transitions)
                if (!resolve(t)) return false;
        for (auto& t : graph->anyState)
            if (!resolve(t)) return false;
        return true;
    }

    // The tree receives its root only once the whole node structure has been built.
    bool FillTree(const pugi::xml_node& root, BehaviourTree& tree) {
        if (!Attributes(root, {"time"})) return false;
        std::vector<pugi::xml_node> children = RootElements(root);
        if (children.size() != 1) return Fail(root, "<behaviourTree> needs exactly one child node");
        auto node = MakeNode(children[0], 1);
        if (!node) return false;
        tree.SetRoot(std::move(node));
        return true;
    }

    // Binds every task's parameters to the blackboard, then lets each task check them.
    bool Bind(Blackboard* board) {
        ParameterBinder binder(board, _ctx);
        // Makes this binder reachable for the deferred work that parsing has queued. It is a local
        // object, so the pointer is cleared again right afterwards; left in place it would dangle.
        ParameterBinder::SetCurrent(&binder);
        bool ok = _ctx.ResolveDeferred();
        ParameterBinder::SetCurrent(nullptr);
        // Tasks check themselves in the order they were made, and the first failure stops the
        // rest. By now the states are filled, which GoToState depends on.
        for (std::size_t i = 0; ok && i < _tasks.size(); ++i)
            ok = _tasks[i]->OnBind(binder);
        // An error recorded in the load context counts even when the step that recorded it
        // returned true.
        return ok && !_ctx.Failed();
    }

private:
    const xmlvalue::LineIndex& _lines;
    LoadContext& _ctx;
    GraphContext& _graph;
    // Borrowed pointers; the nodes and transitions own the tasks.
    std::vector<GraphTask*> _tasks;
};
} // namespace

std::unique_ptr<Graph> GraphBuilder::Load(const std::string& path, const Target& target, std::string& error) {
    const std::string file = Resources::FindFile(path);
    if (file.empty()) {
        error = path + ":0: no such graph file";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps the bytes unchanged, line ends included.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromText(text, path, target, error);
}

std::unique_ptr<Graph> GraphBuilder::FromText(const std::string& text, const std::string& file,
                                              const Target& target, std::string& error) {
    LoadContext ctx(file);
    const xmlvalue::LineIndex lines(text);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    std::unique_ptr<Graph> graph;
    const pugi::xml_node root = doc.document_element();
    const std::string kind = root.name();
    // Must be tested before the root's name: after a syntax error pugixml keeps what it had parsed
    // so far, and that part could otherwise be built as a graph.
    if (!parsed) {
        ctx.Fail(lines.LineAt(parsed.offset), std::string("malformed XML: ") + parsed.description());
    } else if (kind == "behaviourTree") {
        graph = std::make_unique<BehaviourTree>();
    } else if (kind == "stateGraph") {
        graph = std::make_unique<StateGraph>();
    } else {
        ctx.Fail(lines.LineAt(root.offset_debug()),
                 "unknown graph kind <" + kind + ">: a graph is a <behaviourTree> or a <stateGraph>");
    }
    if (graph) {
        // Nodes and tasks get a reference to this context, which lives in the graph itself. It is
        // filled before building starts, so that OnBind finds owner, agent and file in place.
        GraphContext& context = graph->Context();
        context.owner = target.owner;
        context.blackboard = target.blackboard;
        context.agent = target.agent;
        context.file = file;
        const std::string time = root.attribute("time").value();
        context.unscaled = time == "unscaled";
        Builder builder(lines, ctx, context);
        bool ok = true;
        // An empty time counts as scaled.
        if (!time.empty() && time != "scaled" && time != "unscaled")
            ok = builder.Fail(root, "time must be scaled or unscaled, got '" + time + "'");
        if (ok) ok = builder.DeclareVariables(root, target.blackboard);
        if (ok && kind == "behaviourTree")
            ok = builder.FillTree(root, static_cast<BehaviourTree&>(*graph));
        else if (ok)
            ok = builder.FillStates(root, static_cast<StateGraph&>(*graph));
        if (ok) ok = builder.Bind(target.blackboard);
        // Destroys everything built so far, as the graph owns its nodes and these own their tasks.
        if (!ok) graph.reset();
    }
    // The error string is written only on failure. The general message covers a failure that
    // recorded no error, so the caller isn't left with null and no text.
    if (!graph) error = ctx.Failed() ? ctx.Error() : file + ":0: the graph could not be built";
    return graph;
}
