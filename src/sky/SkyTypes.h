#pragma once
// Registers the sky's types: the sun and moon, the sun's face and eyes, the moon's phases.
class TypeRegistry;

void RegisterSkyTypes(TypeRegistry& types);
