#pragma once
// Registers the camera effects' components and records with the type table.
class TypeRegistry;

void RegisterCameraEffectTypes(TypeRegistry& types);
