#pragma once
// Plays sounds on its object: its own clip (Play, Stop, looping) and any number of clips played
// once over it (PlayOneShot), at the source's volume times the master volume. Every sound of the
// source stops when the component is disabled, its object deactivated, or it is destroyed.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Component.h"

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0 to 1
    bool loop = false;
    bool playOnAwake = false; // plays `clip` whenever the source becomes live

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop);
    }

    // Starts `clip` from its beginning (stopping it first if it plays).
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);
    void Stop();
    // Whether any sound of this source is still playing.
    bool IsPlaying() const;
    // Also changes the sounds already playing.
    void SetVolume(float value);
    float GetVolume() const { return volume; }
    // The clip most recently started by Play or PlayOneShot; null before the first.
    const std::shared_ptr<AudioClip>& LastPlayedClip() const { return _lastPlayed; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* operation) const;
    float EffectiveVolume() const;
    detail::Voice _clipVoice;
    std::vector<detail::Voice> _oneShots;
    std::shared_ptr<AudioClip> _lastPlayed;
};
