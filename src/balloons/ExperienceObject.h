#pragma once
// Grants its experience when told to (by templates, animation events or behaviour graphs).
#include <cstdint>

#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class ExperienceObject : public Component {
public:
    std::int32_t experience = 0;

    // Adds `experience` times the current combo multiplier.
    void SendExperience();

    static void Reflect(TypeBuilder<ExperienceObject>& t);
};
