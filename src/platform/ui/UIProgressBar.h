#pragma once
// A bar filled to `percentage` (0 to 100) over a track, with the percentage written on it when
// `showText`. The fill is the child element "fill"; the text is the bar's own label.
#include "platform/scene/Component.h"

class UITagHandler;
template <class T>
class TypeBuilder;

class UIProgressBar : public Component {
public:
    bool showText = false;

    static void Reflect(TypeBuilder<UIProgressBar>& t);
    static const UITagHandler& TagHandler();

    float Percentage() const { return _percentage; }
    // Clamped to 0..100.
    void SetPercentage(float percentage);

private:
    void Update();
    float _percentage = 0;
};
