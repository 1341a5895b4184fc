/*
 * Registers the fields shared by all renderers: sorting order and material.
 */
#include "platform/render/Renderer.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/render/Material.h"

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sortingOrder", &Renderer::sortingOrder).Field("material", &Renderer::material);
}
