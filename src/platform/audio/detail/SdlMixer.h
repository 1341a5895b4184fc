#pragma once
// The sound device through SDL2_mixer: one mixer channel per voice, clips decoded once per device.
#include <deque>
#include <memory>
#include <string>

#include "platform/audio/detail/Mixer.h"

struct Mix_Chunk;

namespace detail {
class SdlMixer final : public Mixer {
public:
    // The default device (or the driver SDL_HINT_AUDIODRIVER names); null with `error` when none opens.
    static std::unique_ptr<SdlMixer> Open(std::string& error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void Prepare(const std::shared_ptr<AudioClip>& clip) override;
    void PrepareNext() override;
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    bool IsPlaying(Voice voice) const override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void StopAll() override;

private:
    explicit SdlMixer(int device) : _device(device) {}
    // The clip's samples for this device, decoded on first use; null after one error naming it.
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int _device;
    // Loaded clips not yet decoded, oldest first; a clip may be gone before its turn.
    std::deque<std::weak_ptr<AudioClip>> _undecoded;
};
} // namespace detail
