#pragma once
// Registers the game core's types (game manager, scene flow, platform info, balloon event kinds).
class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& types);
