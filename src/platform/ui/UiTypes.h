#pragma once
class TypeRegistry;

// Registers the base UI controls.
void RegisterUiTypes(TypeRegistry& types);
