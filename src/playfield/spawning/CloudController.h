#pragma once
// Marks a cloud object; it has no behaviour of its own.
#include "platform/scene/Component.h"

class CloudController : public Component {};
