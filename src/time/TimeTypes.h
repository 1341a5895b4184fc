#pragma once
// Registers the day/night clock and its enumerations.
class TypeRegistry;

void RegisterTimeTypes(TypeRegistry& types);
