/*
 * Starts sounds on the active mixer and keeps the voices it returns, one for the source's own clip
 * and a list for the one-shots. Stopping, asking and changing the volume later all go through
 * those voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string(operation) + " on a disabled or inactive AudioSource of " +
                 GetSceneObject().ToString() + " is ignored.");
    return false;
}

// The public field may hold anything, so the range is applied on each use; NaN counts as silence.
float AudioSource::EffectiveVolume() const {
    return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    detail::Mixer& mixer = AudioSystem::ActiveMixer();
    // The old sound is stopped before the clip is checked, so Play with no clip still silences the
    // source.
    mixer.Stop(_clipVoice);
    _clipVoice = {};
    if (!clip) return;
    _lastPlayed = clip;
    _clipVoice = mixer.Play(*clip, EffectiveVolume(), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on the AudioSource of " + GetSceneObject().ToString() +
                     " was given no clip.");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    detail::Mixer& mixer = AudioSystem::ActiveMixer();
    // Voices that have ended are dropped here, so the list does not grow with every one-shot ever
    // played.
    std::erase_if(_oneShots, [&](detail::Voice v) { return !mixer.IsPlaying(v); });
    _lastPlayed = oneShot;
    // Serial 0 means that the mixer started nothing, for example with all channels busy, so there
    // is no voice to keep.
    if (detail::Voice v = mixer.Play(*oneShot, EffectiveVolume(), false); v.serial) _oneShots.push_back(v);
}

void AudioSource::Stop() {
    detail::Mixer& mixer = AudioSystem::ActiveMixer();
    mixer.Stop(_clipVoice);
    _clipVoice = {};
    for (detail::Voice v : _oneShots)
        mixer.Stop(v);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const detail::Mixer& mixer = AudioSystem::ActiveMixer();
    return mixer.IsPlaying(_clipVoice) || std::any_of(_oneShots.begin(), _oneShots.end(),
                                                      [&](detail::Voice v) { return mixer.IsPlaying(v); });
}

void AudioSource::SetVolume(float value) {
    volume = value;
    detail::Mixer& mixer = AudioSystem::ActiveMixer();
    mixer.SetVolume(_clipVoice, EffectiveVolume());
    for (detail::Voice v : _oneShots)
        mixer.SetVolume(v, EffectiveVolume());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
