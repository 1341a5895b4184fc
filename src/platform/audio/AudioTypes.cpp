/*
 * Registers AudioSource as a component type and AudioClip::Load as the loader for clips.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/loading/Resources.h"
#include "platform/loading/TypeRegistry.h"

void RegisterAudioTypes(TypeRegistry& types) {
    types.Component<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>(&AudioClip::Load);
}
