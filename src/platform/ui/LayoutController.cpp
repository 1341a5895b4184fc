/*
 * Builds a controller's element tree from a layout and swaps it in for the previous one, keeps the
 * text tables that translate it, and passes show, hide and lookup calls to the root element.
 * Rebuild loads the file, then its tables, then calls Build; BuildFromText goes straight to Build.
 * The old tree is removed only after the new one stands, so a failed build leaves the old root in
 * use.
 */
#include "platform/ui/LayoutController.h"

#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/detail/LayoutBuilder.h"

namespace {
const std::string NoText;

std::string& LanguageCode() {
    static std::string code;
    return code;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// Clears the ids of a clone's elements: each copy is given its own.
void ClearIds(UIElement& element) {
    if (!element.Id().empty()) element.SetAttribute("id", "");
    std::vector<UIElement*> children;
    element.ChildElements(children);
    for (UIElement* child : children)
        ClearIds(*child);
}
} // namespace

void LayoutController::Reflect(TypeBuilder<LayoutController>& t) {
    t.Field("layout", &LayoutController::layout)
        .Method("Show", &LayoutController::Show)
        .Method("Hide", &LayoutController::HideWithoutCallback);
}

void LayoutController::OnCreate() {
    if (!layout.empty()) Rebuild();
}

bool LayoutController::Rebuild() {
    auto bytes = Resources::LoadBytes(layout);
    // Returning here keeps the current elements and text tables; only _parse changes.
    if (!bytes) {
        _parse = {layout, false, "Cannot load layout '" + layout + "': file not found", {}, 0};
        Log::Error(_parse.error);
        return false;
    }
    // The tables come first because the build translates text attributes from them.
    LoadLocalisation(layout);
    return Build(std::string(bytes->begin(), bytes->end()), layout);
}

bool LayoutController::BuildFromText(const std::string& xml, const std::string& displayName) {
    return Build(xml, displayName);
}

bool LayoutController::Build(const std::string& text, const std::string& displayName) {
    LayoutParseResult result;
    result.file = displayName;
    if (!GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
    // Bindings of the build that fails must not stay behind: onCancel starts afresh and is restored.
    Event<> previousCancel = std::move(onCancel);
    onCancel = Event<>();
    auto root = detail::LayoutBuilder::Parse(text, result);
    UIElement* built = root ? detail::LayoutBuilder::Build(root, GetTransform(), *this, result) : nullptr;
    for (const std::string& warning : result.warnings)
        Log::Warning(warning);
    if (!built) {
        result.ok = false;
        onCancel = std::move(previousCancel);
        Log::Error(result.error);
        _parse = std::move(result);
        return false;
    }
    // Detached before Destroy, so the old tree is out of this object's children whenever the
    // destruction takes effect.
    if (UIElement* old = _root.Get()) {
        old->GetSceneObject().SetActive(false);
        old->GetTransform().SetParent(nullptr, false);
        Engine::Current().Destroy(&old->GetSceneObject());
    }
    _root = built;
    // IsReady is false again until the canvas has laid out the new tree.
    _laidOut = false;
    result.ok = true;
    _parse = std::move(result);
    // Called last, so that an override finds the new root and LastParse in place.
    LayoutRebuilt(_parse);
    return true;
}

void LayoutController::SetLanguage(std::string code) {
    LanguageCode() = std::move(code);
}

const std::string& LayoutController::Language() {
    return LanguageCode();
}

void LayoutController::LoadLocalisation(const std::string& path) {
    // Cleared first, so a layout without tables does not keep the strings of the one before.
    _strings.clear();
    std::string table = path;
    if (table.size() > 4 && table.compare(table.size() - 4, 4, ".xml") == 0) table.resize(table.size() - 4);
    ReadTable(table + ".strings");
    // Read second: a key in both files takes the language's text, because ReadTable overwrites.
    if (!Language().empty()) ReadTable(table + "." + Language() + ".strings");
}

void LayoutController::ReadTable(const std::string& file) {
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) return;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    while (!text.empty()) {
        // The last line may lack a newline: for a remaining "a=b", find gives npos, `end` becomes
        // 3 and the next cut empties the text.
        std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Only the first '=' splits, so "a=b=c" is key "a" with text "b=c".
        std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        _strings[std::string(Trim(line.substr(0, equals)))] = std::string(Trim(line.substr(equals + 1)));
    }
}

const std::string& LayoutController::Localize(std::string_view key) const {
    auto it = _strings.find(std::string(key));
    return it == _strings.end() ? NoText : it->second;
}

const std::string& LayoutController::Translate(const std::string& text) const {
    if (_strings.empty()) return text;
    auto it = _strings.find(text);
    // An empty translation counts as missing. The result can be the argument itself, so it must
    // not outlive `text`.
    return it == _strings.end() || it->second.empty() ? text : it->second;
}

void LayoutController::Show() {
    if (UIElement* root = Root()) root->Show();
}

// Without a root there is nothing to animate, so `done` runs at once and callers waiting on it can
// go on.
void LayoutController::Hide(std::function<void()> done) {
    if (UIElement* root = Root())
        root->Hide(std::move(done));
    else if (done)
        done();
}

UIElement* LayoutController::FindElement(std::string_view id) const {
    UIElement* root = Root();
    return root ? root->FindById(id) : nullptr;
}

UIElement* LayoutController::CloneElement(const UIElement& original) {
    Transform* parent = original.GetTransform().GetParent();
    if (!original.Source() || !parent) return nullptr;
    // A local result, so LastParse still describes the layout itself.
    LayoutParseResult result;
    result.file = original.File();
    UIElement* clone = detail::LayoutBuilder::Build(original.Source(), *parent, *this, result);
    for (const std::string& warning : result.warnings)
        Log::Warning(warning);
    if (!clone) {
        Log::Error(result.error);
        return nullptr;
    }
    ClearIds(*clone);
    return clone;
}
