#pragma once
// Marks a renderer's object for layer bookkeeping in scenes; it has no behaviour of its own.
#include "platform/scene/Component.h"

class RendererLayer : public Component {};
