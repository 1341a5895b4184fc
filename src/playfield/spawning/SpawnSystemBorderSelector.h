#pragma once
// A standalone border picker: SelectBorder sets `position` and `velocity` from a random border, as
// the spawner systems do.
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

class BorderController;
template <class T>
class TypeBuilder;

class SpawnSystemBorderSelector : public Component {
public:
    std::vector<Ref<BorderController>> borders;
    Vec2 position;
    Vec2 velocity;

    void SelectBorder();

    static void Reflect(TypeBuilder<SpawnSystemBorderSelector>& t);
};
