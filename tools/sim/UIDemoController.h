#pragma once
// The controller of the toolkit's demo layout (assets/layouts/ui-demo.xml): logs what its controls
// do, and may put the keyboard focus on one of them at the start so that a screenshot shows the ring.
#include <string>

#include "platform/ui/LayoutController.h"

template <class T>
class TypeBuilder;

class UIDemoController : public LayoutController {
public:
    std::string focusOn; // id of the control to focus at the start, with the ring showing

    static void Reflect(TypeBuilder<UIDemoController>& t);
    void OnStart() override;
    void Press();
    void Changed();
    void Cancel();
};
