/*
 * Owns the mixer that sounds are played on and decides which one is active: that of the newest
 * live system, or a shared silent one when there is none. Each system starts with a silent mixer,
 * which OpenDevice replaces if a device opens.
 */
#include "platform/audio/AudioSystem.h"

#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/detail/NullMixer.h"
#include "platform/audio/detail/SdlMixer.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"

namespace {
// In creation order; systems may end in any order.
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}
} // namespace

AudioSystem::AudioSystem() : _mixer(std::make_unique<detail::NullMixer>()) {
    LiveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    // Removed by value, as this need not be the newest; if it is, the one created before it
    // becomes current again.
    std::erase(LiveSystems(), this);
}

AudioSystem* AudioSystem::Current() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

bool AudioSystem::OpenDevice() {
    if (_hasDevice) return true;
    std::string error;
    auto device = detail::SdlMixer::Open(error);
    if (!device) {
        Log::Warning("No sound device (" + error + "): the game runs silent.");
        return false;
    }
    // A master volume set earlier went to the mixer being replaced, so the new one has to be told.
    device->SetMasterVolume(AudioListener::Volume());
    _mixer = std::move(device);
    _hasDevice = true;
    return true;
}

void AudioSystem::OnEarlyUpdate() {
    if (Time::FrameCount() > 1) _mixer->PrepareNext();
}

void AudioSystem::OnShutdown() {
    _mixer->StopAll();
}

detail::Mixer& AudioSystem::ActiveMixer() {
    static detail::NullMixer unattached;
    AudioSystem* current = Current();
    return current ? *current->_mixer : unattached;
}
