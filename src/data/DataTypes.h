#pragma once
// Registers the settings and save-slot types with the type table.
class TypeRegistry;

void RegisterDataTypes(TypeRegistry& types);
