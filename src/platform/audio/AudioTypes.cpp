/*
 * Registers the AudioSource component under its name and makes AudioClip::Load the loader for
 * clips.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/Resources.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

void RegisterAudioTypes(TypeRegistry& types) {
    types.Component<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>(&AudioClip::Load);
}
