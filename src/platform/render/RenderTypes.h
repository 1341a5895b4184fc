#pragma once
// Registers the rendering components, records and enums, and the sprite and font loaders.
class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);
