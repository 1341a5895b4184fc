#pragma once
// Registers the balloon components and enums with the type table.
class TypeRegistry;

void RegisterBalloonTypes(TypeRegistry& types);
