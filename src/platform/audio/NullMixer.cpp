#include "platform/audio/detail/NullMixer.h"

#include "platform/Time.h"
#include "platform/audio/AudioClip.h"

namespace detail {
bool NullMixer::Sounding(int channel, double now) const {
    const Channel& c = _channels[channel];
    return c.busy && (c.loop || now < c.end);
}

Voice NullMixer::Play(const AudioClip& clip, float, bool loop) {
    if (!clip.IsLoaded()) return {};
    const double now = Time::RealtimeAsDouble();
    for (int i = 0; i < ChannelCount; ++i)
        if (!Sounding(i, now)) {
            _channels[i] = {true, loop, now + clip.Length()};
            return Claim(i);
        }
    return {};
}

bool NullMixer::IsPlaying(Voice voice) const {
    return Owns(voice) && Sounding(voice.channel, Time::RealtimeAsDouble());
}

void NullMixer::Stop(Voice voice) {
    if (!Owns(voice)) return;
    _channels[voice.channel].busy = false;
    Release(voice.channel);
}

void NullMixer::StopAll() {
    for (int i = 0; i < ChannelCount; ++i) {
        _channels[i].busy = false;
        Release(i);
    }
}
} // namespace detail
