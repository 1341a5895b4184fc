#pragma once
// Base of components whose editor-set fields are stored with their scene and whose models are written
// by the serializer. It adds no state: the fields are described through the type table like any other.
#include "platform/scene/Component.h"

class SerializedComponent : public Component {
protected:
    SerializedComponent() = default;
};
