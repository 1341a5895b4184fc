#include "platform/audio/AudioSystem.h"

#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/detail/NullMixer.h"
#include "platform/audio/detail/SdlMixer.h"

AudioSystem::AudioSystem() : _mixer(std::make_unique<detail::NullMixer>()), _previous(_current) {
    _current = this;
}

AudioSystem::~AudioSystem() {
    if (_current == this) _current = _previous;
}

bool AudioSystem::OpenDevice() {
    if (_hasDevice) return true;
    std::string error;
    auto device = detail::SdlMixer::Open(error);
    if (!device) {
        Log::Warning("No sound device (" + error + "): the game runs silent.");
        return false;
    }
    device->SetMasterVolume(AudioListener::GetVolume());
    _mixer = std::move(device);
    _hasDevice = true;
    return true;
}

void AudioSystem::OnShutdown() {
    _mixer->StopAll();
}

detail::Mixer& AudioSystem::ActiveMixer() {
    static detail::NullMixer unattached;
    return _current ? *_current->_mixer : unattached;
}
