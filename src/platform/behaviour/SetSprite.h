#pragma once
// Action: puts `sprite` into a sprite renderer: the one bound to `renderer`, or else the agent's.
// Fails when there is no renderer.
#include <memory>

#include "platform/behaviour/GraphTask.h"
#include "platform/behaviour/Parameter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

template <class T>
class TypeBuilder;

class SetSprite final : public ActionTask {
public:
    Param<SpriteRenderer*> renderer;
    std::shared_ptr<Sprite> sprite;

    NodeStatus OnExecute() override;
    static void Reflect(TypeBuilder<SetSprite>& t);
};
