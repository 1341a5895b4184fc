/*
 * Enters both effect components in the type table; CameraShader is also tied to its base
 * CameraEffect, PerlinShake names none.
 */
#include "playfield/effects/CameraEffectTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/render/CameraEffect.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"

void RegisterCameraEffectTypes(TypeRegistry& types) {
    types.Component<CameraShader, CameraEffect>("CameraShader");
    types.Component<PerlinShake>("PerlinShake");
}
