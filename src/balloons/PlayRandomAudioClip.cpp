/*
 * Picks a clip index by a weighted draw and plays that clip, or logs a warning if the source or
 * the chosen clip is missing.
 */
#include "balloons/PlayRandomAudioClip.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/loading/TypeRegistry.h"

void PlayRandomAudioClip::Reflect(TypeBuilder<PlayRandomAudioClip>& t) {
    t.Field("clip", &PlayRandomAudioClip::clip)
        .Field("audioSource", &PlayRandomAudioClip::audioSource)
        .Method("PlaySound", &PlayRandomAudioClip::PlaySound);
}

void PlayRandomAudioClip::PlaySound() {
    // The values 91 to 99 choose index 1, while 90 still chooses index 0.
    const std::size_t chosen = Random::Range(0, 100) > 90 ? 1 : 0;
    AudioSource* source = audioSource.Get();
    // The index is checked against the list before use, so with a single clip only the rare draw
    // warns.
    if (!source || chosen >= clip.size()) {
        Log::Warning("PlayRandomAudioClip on " + GetSceneObject().GetName() +
                     ": needs an audio source and two clips.");
        return;
    }
    source->PlayOneShot(clip[chosen]);
}
