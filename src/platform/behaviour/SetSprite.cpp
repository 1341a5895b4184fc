/*
 * Swaps a renderer's sprite in a single call; a given renderer that reads null means failure, with
 * no fallback to the agent's.
 */
#include "platform/behaviour/SetSprite.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

void SetSprite::Reflect(TypeBuilder<SetSprite>& t) {
    t.Field("renderer", &SetSprite::renderer).Field("sprite", &SetSprite::sprite);
}

NodeStatus SetSprite::OnExecute() {
    SpriteRenderer* r = renderer.IsGiven() ? renderer.Get() : AgentComponent<SpriteRenderer>();
    if (!r) return NodeStatus::FAILURE;
    r->sprite = sprite;
    return NodeStatus::SUCCESS;
}
