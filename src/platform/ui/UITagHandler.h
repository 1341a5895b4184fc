#pragma once
// What one XML tag of a layout builds: the components it adds to a new element's object, the
// attributes of its kind, and the events that binding attributes (onClick="Method") attach to.
// Attributes every element understands (id, rectangle, animations, ...) are the element's own.
// Handlers are stateless and live for the process; UITagHandlers::Find looks one up by tag.
#include <functional>
#include <string>
#include <string_view>

class UIElement;

enum class AttributeResult { APPLIED, UNKNOWN, BAD };

class UITagHandler {
public:
    explicit UITagHandler(std::string tag) : _tag(std::move(tag)) {}
    virtual ~UITagHandler() = default;
    UITagHandler(const UITagHandler&) = delete;
    UITagHandler& operator=(const UITagHandler&) = delete;

    const std::string& Tag() const { return _tag; }
    // Adds the kind's components (and fixed children) to the new element's object.
    virtual void Create(UIElement&) const {}
    // Applies one attribute; BAD with `error` saying what is wrong with the value.
    virtual AttributeResult Apply(UIElement&, std::string_view, std::string_view, std::string&) const {
        return AttributeResult::UNKNOWN;
    }
    // Attaches `call` to the event the binding attribute names; false when this kind has none.
    virtual bool Bind(UIElement&, std::string_view, std::function<void()>) const { return false; }
    // Whether the element's XML children are elements (false for kinds whose children are data).
    virtual bool HasChildElements() const { return true; }

private:
    std::string _tag;
};

class UITagHandlers {
public:
    // The handler of `tag`, or null for a tag no kind has.
    static const UITagHandler* Find(std::string_view tag);
};
