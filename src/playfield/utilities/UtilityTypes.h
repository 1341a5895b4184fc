#pragma once
// Registers the component utilities' components and records with the type table.
class TypeRegistry;

void RegisterUtilityTypes(TypeRegistry& types);
