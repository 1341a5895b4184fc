#pragma once
// Marks a balloon's scene object; it has no behaviour of its own.
#include "platform/scene/Component.h"

class Balloon : public Component {};
