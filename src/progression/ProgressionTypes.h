#pragma once
// Registers the leveling types with the type table.
class TypeRegistry;

void RegisterProgressionTypes(TypeRegistry& types);
