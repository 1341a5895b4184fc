#pragma once
// Registers the screens' components, records and enumerations with the type table.
class TypeRegistry;

void RegisterScreenTypes(TypeRegistry& types);
