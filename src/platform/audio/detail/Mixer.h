#pragma once
// What plays sound: the SDL2_mixer device or its silent twin. Both have the same channels and hand
// out voices the same way, so the game behaves alike with and without a sound device.
#include <cstdint>
#include <memory>

class AudioClip;

namespace detail {
// One sound started on a channel; it no longer names a sound once that sound has ended and its
// channel has been given to another.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
};

class Mixer {
public:
    static constexpr int ChannelCount = 32;
    virtual ~Mixer() = default;

    // Readies a freshly loaded clip, at once or later (PrepareNext, or its first play). A clip that
    // cannot be readied plays silently after one error naming it.
    virtual void Prepare(const std::shared_ptr<AudioClip>& clip) = 0;
    // Does one piece of the work Prepare put off; called once a frame.
    virtual void PrepareNext() {}
    // An empty voice when the clip is silent or every channel is busy. Volumes are 0 to 1.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void StopAll() = 0;

protected:
    bool Owns(Voice voice) const {
        return voice.channel >= 0 && voice.channel < ChannelCount && voice.serial != 0 &&
               _serials[voice.channel] == voice.serial;
    }
    Voice Claim(int channel) {
        _serials[channel] = ++_lastSerial;
        return {channel, _serials[channel]};
    }
    void Release(int channel) { _serials[channel] = 0; }

private:
    std::uint64_t _serials[ChannelCount] = {};
    // Shared by every mixer, so a voice of a closed mixer never matches one of its successor.
    static inline std::uint64_t _lastSerial = 0;
};
} // namespace detail
