#pragma once
// The sound library's types for the data files: the AudioSource component and the AudioClip loader.
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);
