#pragma once
// Base of the component that owns one layout: builds it from `layout` (a file under assets/, e.g.
// "layouts/splash.xml") below its own object when it is created, and calls LayoutRebuilt after every
// successful build. A layout that does not build leaves no elements behind and logs one error
// "file:line: what is wrong"; LayoutRebuilt is not called then. Bindings such as onClick="ToggleMenu"
// name methods registered for the controller's type in the type table (TypeBuilder::Method).
// A derived class that overrides OnCreate must call LayoutController::OnCreate first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutParseResult.h"
#include "platform/ui/UIElement.h"

class UIElement;
struct LayoutNode;
template <class T>
class TypeBuilder;

class LayoutController : public Component {
public:
    std::string layout;
    // Fired by Escape while this is the frontmost layout; the layout binds it with onCancel="...".
    Event<> onCancel;

    static void Reflect(TypeBuilder<LayoutController>& t);

    void OnCreate() override;

    // Called after every successful build; elements may be looked up from here on.
    virtual void LayoutRebuilt(const LayoutParseResult&) {}
    // Show and hide the whole layout with its root element's animation.
    virtual void Show();
    virtual void Hide(std::function<void()> done = {});
    // Built and laid out at least once.
    bool IsReady() const { return _root && _laidOut; }

    // Builds again from `layout`; the old elements go only when the new build succeeds.
    bool Rebuild();
    // Builds from text instead of the file (tests, tools); `displayName` names it in messages.
    bool BuildFromText(const std::string& xml, const std::string& displayName);
    const LayoutParseResult& LastParse() const { return _parse; }

    UIElement* Root() const { return _root.Get(); }
    // The first element in tree order whose id matches, hidden ones included; none when absent.
    UIElement* FindElement(std::string_view id) const;
    // A component of the element `id`, or none.
    template <class T>
    T* FindComponent(std::string_view id) const {
        UIElement* e = FindElement(id);
        return e ? e->template GetComponent<T>() : nullptr;
    }

    // The localisation table next to the layout ("layouts/x.xml" has "layouts/x.strings" with
    // key=text lines), with the lines of the language's own table ("layouts/x.de.strings") over it.
    // A missing key, or no table, gives an empty text.
    const std::string& Localize(std::string_view key) const;
    bool HasLocalisation() const { return !_strings.empty(); }
    // The table's text for `text` used as a key, or `text` itself: the layouts are written in English
    // and every "text" attribute goes through this, so a language's table maps English to its own.
    const std::string& Translate(const std::string& text) const;

    // The language whose tables layouts built from now on read (a code such as "de"; empty: none).
    static void SetLanguage(std::string code);
    static const std::string& Language();

    // Used by UIElement::Clone.
    UIElement* CloneElement(const UIElement& original);
    // Used by the canvas.
    void MarkLaidOut() { _laidOut = true; }

private:
    // Hide as the type table offers it to bindings and graphs, which call methods without arguments.
    void HideWithoutCallback() { Hide(); }
    bool Build(const std::string& text, const std::string& displayName);
    void LoadLocalisation(const std::string& path);
    void ReadTable(const std::string& file);

    Ref<UIElement> _root;
    LayoutParseResult _parse;
    std::unordered_map<std::string, std::string> _strings;
    bool _laidOut = false;
};
