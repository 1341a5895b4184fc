#pragma once
// Registers the object pool's components and records with the type table.
class TypeRegistry;

void RegisterPoolTypes(TypeRegistry& types);
