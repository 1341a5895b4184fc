/*
 * Exposes the pass's material to the type table as `mat`.
 */
#include "playfield/effects/CameraShader.h"

#include "platform/TypeRegistry.h"

void CameraShader::Reflect(TypeBuilder<CameraShader>& t) {
    t.Field("mat", &CameraShader::mat);
}
