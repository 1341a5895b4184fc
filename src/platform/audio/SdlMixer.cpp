#include "platform/audio/detail/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/AlsaMessages.h"
#include "platform/audio/detail/ClipData.h"
#include "platform/base/Log.h"

namespace detail {
namespace {
int MixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Tells decoded samples of one opened device from those of another.
int lastDevice = 0;
} // namespace

ClipData::~ClipData() {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
    RouteAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        error = Mix_GetError();
        Mix_Quit();
        // The audio subsystem stays up for SDL_Quit to close: quitting it here waits for SDL's
        // device-watching thread (up to 100 ms with ALSA), a wait before the first frame.
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    return std::unique_ptr<SdlMixer>(new SdlMixer(++lastDevice));
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    ClipData* data = clip.Data();
    if (!data || data->decodeFailed) return nullptr;
    if (data->chunk && data->chunkDevice == _device) return data->chunk;
    Mix_FreeChunk(data->chunk);
    data->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data->bytes.data(), int(data->bytes.size())), 1);
    data->chunkDevice = _device;
    if (!data->chunk) {
        data->decodeFailed = true;
        Log::Error("Cannot load audio clip '" + clip.Name() + "': " + Mix_GetError());
    }
    return data->chunk;
}

// Decoding takes a while (a Vorbis sound far longer than reading its WAV), and a scene loads all its
// clips at once: they are decoded one a frame instead, and a clip played before its turn at once.
void SdlMixer::Prepare(const std::shared_ptr<AudioClip>& clip) {
    _undecoded.push_back(clip);
}

void SdlMixer::PrepareNext() {
    while (!_undecoded.empty()) {
        const std::shared_ptr<AudioClip> clip = _undecoded.front().lock();
        _undecoded.pop_front();
        ClipData* data = clip ? clip->Data() : nullptr;
        if (!data || data->decodeFailed || (data->chunk && data->chunkDevice == _device)) continue;
        ChunkFor(*clip);
        return;
    }
}

Voice SdlMixer::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0) return {};
    // The volume is set before the sound starts, so its first samples are not too loud.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    return Claim(channel);
}

bool SdlMixer::IsPlaying(Voice voice) const {
    return Owns(voice) && Mix_Playing(voice.channel);
}

void SdlMixer::Stop(Voice voice) {
    if (!Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    Release(voice.channel);
}

void SdlMixer::SetVolume(Voice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

void SdlMixer::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void SdlMixer::StopAll() {
    Mix_HaltChannel(-1);
    for (int i = 0; i < ChannelCount; ++i)
        Release(i);
}
} // namespace detail
