#pragma once
// The silent twin of the sound device: each sound "plays" for its clip's length of real time (the
// engine's unscaled clock), so every call behaves as with a device, without a sound.
#include "platform/audio/detail/Mixer.h"

namespace detail {
class NullMixer final : public Mixer {
public:
    void Prepare(const std::shared_ptr<AudioClip>&) override {}
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    bool IsPlaying(Voice voice) const override;
    void Stop(Voice voice) override;
    void SetVolume(Voice, float) override {}
    void SetMasterVolume(float) override {}
    void StopAll() override;

private:
    struct Channel {
        bool busy = false;
        bool loop = false;
        double end = 0;
    };
    bool Sounding(int channel, double now) const;
    Channel _channels[ChannelCount];
    double _fullUntil = 0; // every channel sounds until then, unless one is stopped
};
} // namespace detail
