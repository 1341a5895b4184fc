#pragma once
// Sound output for one engine. It starts silent (the twin of a device that counts time but makes no
// sound); the desktop runtime calls OpenDevice. Sources reach the mixer through ActiveMixer(),
// which stays silent when no system is attached, so every call works in tests and tools.
#include <memory>

#include "platform/scene/EngineSystem.h"

namespace detail {
class Mixer;
}

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default sound device. Without one: one warning, and the game stays silent. Call
    // before anything plays; sounds of the silent mixer are dropped.
    bool OpenDevice();
    bool HasDevice() const { return _hasDevice; }

    // From the second frame on (the first shows as soon as it can), the mixer decodes a clip a frame.
    void OnEarlyUpdate() override;
    void OnShutdown() override;

    // The most recently created live system, or null.
    static AudioSystem* Current();
    static detail::Mixer& ActiveMixer();

private:
    std::unique_ptr<detail::Mixer> _mixer;
    bool _hasDevice = false;
};
