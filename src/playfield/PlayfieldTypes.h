#pragma once
// Registers the playfield's components and records with the type table.
class TypeRegistry;

void RegisterPlayfieldTypes(TypeRegistry& types);
