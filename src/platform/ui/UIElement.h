#pragma once
// One element of a layout: a scene object under a UI canvas with a RectTransform, built by the tag
// handler of its XML tag. It keeps its attributes as text: SetAttribute stores one, ApplyAttributes
// makes them all take effect. Elements are found by `id` within their layout and by `internalId`
// below an element; clones are built afresh from the element's source in the layout file.
// Show and Hide run the element's own animation on unscaled time; a hide stops input at once and
// deactivates the object when it ends. Code may attach any component to an element's object.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutNode.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITagHandler.h"

class LayoutController;
class RectTransform;
class UICanvas;
class UIImage;
class UILayoutGroup;
class UISelectable;
class UIText;
template <class T>
class TypeBuilder;

class UIElement : public Component {
public:
    using Attribute = UIAttribute;

    static void Reflect(TypeBuilder<UIElement>& t);

    const std::string& Id() const { return _id; }
    const std::string& InternalId() const { return _internalId; }
    const std::string& Tag() const;
    LayoutController* Layout() const { return _layout.Get(); }
    const UITagHandler* Handler() const { return _handler; }

    // Text values as the layout file gave them, changed by SetAttribute. "id" takes effect at once.
    void SetAttribute(std::string_view name, std::string_view value);
    // The stored text of an attribute, or empty.
    const std::string& GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    const std::vector<Attribute>& Attributes() const { return _attributes; }
    // Applies every stored attribute; a value of the wrong type is logged (file:line) and skipped.
    void ApplyAttributes();
    // The same, reporting the first bad value in `firstError` (false then) and unknown attributes
    // in `warnings`.
    bool ApplyAttributes(std::string& firstError, std::vector<std::string>* warnings);

    // Activates the object and runs the show animation; `done` is called when it has ended.
    void Show(std::function<void()> done = {});
    // Runs the hide animation, then deactivates the object and calls `done`.
    void Hide(std::function<void()> done = {});
    // Shown, or showing, and not hiding.
    bool IsShown() const;
    bool IsAnimating() const { return _phase != Phase::IDLE; }
    // False while hiding or inactive: such elements take no input.
    bool TakesInput() const;

    // The first element below this one (not this one) whose internal id matches, in tree order.
    UIElement* FindByInternalId(std::string_view internalId) const;
    // The first element below this one (this one included) whose id matches.
    UIElement* FindById(std::string_view id);
    // Child elements in tree order (appended to `out`).
    void ChildElements(std::vector<UIElement*>& out) const;
    UIElement* ParentElement() const;

    // A fresh copy of this element and its subtree, built from its source like the original, with its
    // own rectangle, bindings and listeners, placed after the original under the same parent. Ids in
    // the copy are cleared (internal ids stay); set "id" on it. Null when the element has no source.
    UIElement* Clone() const;
    // Makes `child` the last child of this element; it fills this rectangle (its own rectangle
    // attributes are dropped) unless a layout group here places it.
    void AddChild(UIElement& child);
    // Removes the child elements that `remove` picks (all of them without one) and destroys them.
    void RemoveChildren(const std::function<bool(UIElement&)>& remove = {});

    // Components of the element's object that the toolkit uses, found when it was built.
    RectTransform& Rect() const { return *_rect; }
    UIImage* Image() const { return _image; }
    UIText* Text() const { return _text; }
    UISelectable* Selectable() const { return _selectable; }
    UILayoutGroup* Group() const { return _group; }
    void FindComponents();

    // Layout, set by attributes.
    float preferredWidth = -1; // -1: from the content
    float preferredHeight = -1;
    float flexibleWidth = 0;
    float flexibleHeight = 0;
    bool ignoreLayout = false;
    bool mask = false; // clips the subtree to this rectangle
    PointerFilter pointerFilter = PointerFilter::IGNORE;
    UIAnimation showAnimation = UIAnimation::NONE;
    UIAnimation hideAnimation = UIAnimation::NONE;
    float animationDuration = 0.25f;

    // Drawing state: the animation's opacity, and where the element was last drawn (canvas units,
    // animation included), which hit tests use.
    float AnimationAlpha() const;
    Affine2D AnimationTransform(Vec2 canvasSize) const;
    const Affine2D& DrawnTransform() const { return _drawn; }
    float DrawnAlpha() const { return _drawnAlpha; }
    void SetDrawn(const Affine2D& transform, float alpha) {
        _drawn = transform;
        _drawnAlpha = alpha;
    }
    // Advances the animation by `seconds` of unscaled time; false once it is over.
    bool Animate(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

    // Set by the builder.
    void Initialise(LayoutController* layout, const UITagHandler* handler,
                    std::shared_ptr<const LayoutNode> node, std::string file);
    const std::shared_ptr<const LayoutNode>& Source() const { return _source; }
    const std::string& File() const { return _file; }

private:
    enum class Phase { IDLE, SHOWING, HIDING };
    AttributeResult ApplyOwn(std::string_view name, std::string_view value, std::string& error);
    AttributeResult ApplyPlacement(std::string_view name, std::string_view value, std::string& error);
    void Finish();
    UICanvas* Canvas() const;

    std::string _id;
    std::string _internalId;
    std::vector<Attribute> _attributes;
    Ref<LayoutController> _layout;
    const UITagHandler* _handler = nullptr;
    std::shared_ptr<const LayoutNode> _source;
    std::string _file;
    RectTransform* _rect = nullptr;
    UIImage* _image = nullptr;
    UIText* _text = nullptr;
    UISelectable* _selectable = nullptr;
    UILayoutGroup* _group = nullptr;
    Phase _phase = Phase::IDLE;
    float _progress = 1; // 0 hidden .. 1 shown
    std::function<void()> _done;
    Affine2D _drawn;
    float _drawnAlpha = 1;
};
