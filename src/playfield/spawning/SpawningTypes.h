#pragma once
// Registers the spawners' components and records with the type table.
class TypeRegistry;

void RegisterSpawningTypes(TypeRegistry& types);
