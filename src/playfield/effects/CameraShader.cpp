/*
 * Lists the effect's material in the type table as `mat`.
 */
#include "playfield/effects/CameraShader.h"

#include "platform/loading/TypeRegistry.h"

void CameraShader::Reflect(TypeBuilder<CameraShader>& t) {
    t.Field("mat", &CameraShader::mat);
}
