/*
 * Turns layout XML into UI elements in two stages. Parse checks the text and copies it into a
 * LayoutNode tree; Build walks such a tree depth first, creating a scene object and UIElement for
 * a node with a known tag, then applying its attributes and binding its events. Both report
 * through a LayoutParseResult, whose `error` doubles as the stop signal: once it is set, the
 * recursion unwinds and Build discards what was created. Unknown tags only add a warning.
 */
#include "platform/ui/detail/LayoutBuilder.h"

#include <pugixml.hpp>

#include "platform/loading/TypeRegistry.h"
#include "platform/loading/detail/XmlValue.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITagHandler.h"

namespace detail {
namespace {
constexpr int MostElements = 20000;

// Attributes named here go to Bind; a new event name has to be added, or its attribute is never
// connected.
bool IsBinding(std::string_view name) {
    return name == "onClick" || name == "onPointerDown" || name == "onPointerUp" ||
           name == "onValueChanged" || name == "onCancel";
}

std::string Where(const LayoutParseResult& result, int line) {
    return result.file + ":" + std::to_string(line) + ": ";
}

bool Fail(LayoutParseResult& result, int line, const std::string& what) {
    // The first error stays and later ones are dropped. The constant false lets callers fail in
    // one statement.
    if (result.error.empty()) result.error = Where(result, line) + what;
    return false;
}

std::shared_ptr<LayoutNode> ReadNode(const pugi::xml_node& xml, const xmlvalue::LineIndex& lines) {
    auto node = std::make_shared<LayoutNode>();
    node->tag = xml.name();
    node->line = lines.LineAt(xml.offset_debug());
    // Attributes take the line of their tag, even when they are written on a later one.
    for (const pugi::xml_attribute& a : xml.attributes())
        node->attributes.push_back({a.name(), a.value(), node->line});
    for (const pugi::xml_node& child : xml.children())
        if (child.type() == pugi::node_element) node->children.push_back(ReadNode(child, lines));
    return node;
}

class Builder {
public:
    Builder(LayoutController& controller, LayoutParseResult& result)
        : _controller(controller), _result(result) {}

    UIElement* Element(const std::shared_ptr<const LayoutNode>& node, Transform& parent) {
        const UITagHandler* handler = UITagHandlers::Find(node->tag);
        if (!handler) {
            _result.warnings.push_back(Where(_result, node->line) + "unknown tag <" + node->tag +
                                       "> ignored");
            return nullptr;
        }
        // Counted across the whole result, not per parent: element 20000 still passes and the next
        // one fails the build.
        if (++_result.elementCount > MostElements) {
            Fail(_result, node->line, "more than " + std::to_string(MostElements) + " elements");
            return nullptr;
        }
        std::string name = node->tag;
        for (const UIAttribute& a : node->attributes)
            if (a.name == "id" && !a.value.empty()) name = a.value;
        SceneObject* object = Engine::Current().CreateSceneObject(name);
        object->GetTransform().SetParent(&parent, false);
        // Recorded before any step that can fail, so Discard reaches this object too.
        _built.emplace_back(object);
        auto* element = object->AddComponent<UIElement>();
        element->Initialise(&_controller, handler, node, _result.file);
        handler->Create(*element);
        // FindComponents can only see what Create has already added, so the two stay in this
        // order.
        element->FindComponents();
        std::string error;
        if (!element->ApplyAttributes(error, &_result.warnings)) {
            _result.error = error;
            return nullptr;
        }
        for (const UIAttribute& a : node->attributes)
            if (IsBinding(a.name) &&
                !Bind(*element, *handler, a, node->tag, &parent == &_controller.GetTransform()))
                return nullptr;
        if (handler->HasChildElements())
            for (const auto& child : node->children) {
                // The returned pointer is no test here: an unknown tag gives null without an
                // error, and its siblings are still built.
                Element(child, object->GetTransform());
                if (!_result.error.empty()) return nullptr;
            }
        return element;
    }

    // Deactivates and destroys what was built, after an error.
    void Discard() {
        for (auto& ref : _built)
            if (SceneObject* o = ref.Get()) {
                o->SetActive(false);
                Engine::Current().Destroy(o);
            }
    }

private:
    bool Bind(UIElement& element, const UITagHandler& handler, const UIAttribute& a, const std::string& tag,
              bool isRoot) {
        const TypeInfo* type = _controller.GetTypeInfo();
        const MethodInfo* method = type ? type->FindMethod(a.value) : nullptr;
        if (!method)
            return Fail(_result, a.line,
                        "'" + a.name + "' names '" + a.value + "', which " +
                            (type ? type->name : "the controller") + " does not have");
        // The call holds a Ref, not a bare pointer, so an event that fires after the controller is
        // gone does nothing.
        Ref<Component> owner(&_controller);
        std::function<void()> call;
        if (method->call)
            call = [owner, f = method->call] {
                if (Component* c = owner.Get()) f(*c);
            };
        else
            call = [owner, f = method->task] {
                if (Component* c = owner.Get()) c->StartTask(f(*c));
            };
        if (a.name == "onCancel") {
            // Root means placed directly under the controller's own object, so a nested element
            // naming onCancel fails the build.
            if (!isRoot)
                return Fail(_result, a.line, "'onCancel' belongs on the <layout> root, not on <" + tag + ">");
            _controller.onCancel.Subscribe(std::move(call));
            return true;
        }
        if (!handler.Bind(element, a.name, std::move(call)))
            return Fail(_result, a.line, "<" + tag + "> has no event '" + a.name + "'");
        return true;
    }

    LayoutController& _controller;
    LayoutParseResult& _result;
    std::vector<Ref<SceneObject>> _built;
};
} // namespace

std::shared_ptr<const LayoutNode> LayoutBuilder::Parse(const std::string& text, LayoutParseResult& result) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    xmlvalue::LineIndex lines(text);
    if (!parsed) {
        Fail(result, lines.LineAt(parsed.offset),
             std::string("not a readable layout: ") + parsed.description());
        return nullptr;
    }
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "layout") {
        Fail(result, lines.LineAt(root.offset_debug()),
             "the root element is <" + std::string(root.name()) + ">, not <layout>");
        return nullptr;
    }
    // Checked before ReadNode, which recurses once per level, as Builder::Element does later.
    if (pugi::xml_node deep = xmlvalue::TooDeep(root)) {
        Fail(result, lines.LineAt(deep.offset_debug()),
             "elements nest deeper than " + std::to_string(xmlvalue::MaxDepth) + " levels");
        return nullptr;
    }
    // Copied out because the pugixml document, and the strings its nodes point to, end with this
    // function.
    return ReadNode(root, lines);
}

UIElement* LayoutBuilder::Build(const std::shared_ptr<const LayoutNode>& node, Transform& parent,
                                LayoutController& controller, LayoutParseResult& result) {
    Builder builder(controller, result);
    UIElement* element = builder.Element(node, parent);
    // `result` must come in without an error, as an old one would discard this build. A null
    // element without an error means the top tag is unknown.
    if (!result.error.empty() || !element) {
        builder.Discard();
        if (result.error.empty()) result.error = Where(result, node->line) + "nothing was built";
        return nullptr;
    }
    RectTransform::MarkLayoutDirty();
    return element;
}
} // namespace detail
