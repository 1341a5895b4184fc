/*
 * Keeps the master volume and passes each accepted change on to the active mixer.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/base/Log.h"

void AudioListener::SetVolume(float volume) {
    // Tested before the clamp, which would let it through: every comparison with NaN is false.
    // Infinities are simply clamped.
    if (std::isnan(volume)) {
        char current[16];
        std::snprintf(current, sizeof current, "%g", double(_volume));
        Log::Warning(std::string("The master volume must be a number from 0 to 1; it stays ") + current +
                     ".");
        return;
    }
    _volume = std::clamp(volume, 0.f, 1.f);
    AudioSystem::ActiveMixer().SetMasterVolume(_volume);
}
