#pragma once
// Registers the game scene's start-up components with the type table.
class TypeRegistry;

void RegisterStartupTypes(TypeRegistry& types);
