#pragma once
// Registers the camera bounds', borders' and play area's components and records with the type table.
class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);
