/*
 * Registers the pass's `material` field with the type registry's builder.
 */
#include "platform/render/PostProcessPass.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/render/Material.h"

void PostProcessPass::Reflect(TypeBuilder<PostProcessPass>& t) {
    t.Field("material", &PostProcessPass::material);
}
