#include "platform/audio/detail/NullMixer.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/base/Time.h"

namespace detail {
bool NullMixer::Sounding(int channel, double now) const {
    const Channel& c = _channels[channel];
    return c.busy && (c.loop || now < c.end);
}

Voice NullMixer::Play(const AudioClip& clip, float, bool loop) {
    if (!clip.IsLoaded()) return {};
    const double now = Time::RealtimeAsDouble();
    // A burst of sounds (a chain of pops) fills every channel: until the first of them ends, or one
    // is stopped, the answer stays no channel, without looking at each again.
    if (now < _fullUntil) return {};
    double firstEnd = std::numeric_limits<double>::infinity();
    for (int i = 0; i < ChannelCount; ++i) {
        if (!Sounding(i, now)) {
            _channels[i] = {true, loop, now + clip.Length()};
            return Claim(i);
        }
        if (!_channels[i].loop) firstEnd = std::min(firstEnd, _channels[i].end);
    }
    _fullUntil = firstEnd;
    return {};
}

bool NullMixer::IsPlaying(Voice voice) const {
    return Owns(voice) && Sounding(voice.channel, Time::RealtimeAsDouble());
}

void NullMixer::Stop(Voice voice) {
    if (!Owns(voice)) return;
    _channels[voice.channel].busy = false;
    _fullUntil = 0;
    Release(voice.channel);
}

void NullMixer::StopAll() {
    _fullUntil = 0;
    for (int i = 0; i < ChannelCount; ++i) {
        _channels[i].busy = false;
        Release(i);
    }
}
} // namespace detail
