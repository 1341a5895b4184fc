#pragma once
// Registers the physics components and enums with the type table.
class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);
