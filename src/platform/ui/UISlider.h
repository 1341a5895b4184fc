#pragma once
// A slider from `minValue` to `maxValue` (whole numbers when `wholeNumbers`), dragged by the pointer or
// moved with the left and right arrow keys while it has the focus. Its parts are child elements with
// the internal ids "background", "fill" and "handle"; code may resize the handle's rectangle, and the
// layout may colour them (backgroundColor, fillColor, handleColor) and give the handle a picture
// (handleImage).
// `onValueChanged` is an event object that code can take out and put back (to set a value without
// telling the listeners); the slider's own value is updated before its listeners run.
#include <memory>

#include "platform/base/Event.h"
#include "platform/ui/UISelectable.h"

class RectTransform;
class UITagHandler;
template <class T>
class TypeBuilder;

class UISlider : public UISelectable {
public:
    std::shared_ptr<Event<float>> onValueChanged = std::make_shared<Event<float>>();

    static void Reflect(TypeBuilder<UISlider>& t);
    static const UITagHandler& TagHandler();

    float Value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const;
    RectTransform* HandleRect() const;

    void PointerDown(Vec2 position) override;
    void PointerDrag(Vec2 position) override;
    bool Move(Vec2 direction) override;

private:
    float Constrain(float value) const;
    void UpdateParts();
    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
};
