#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/ClipData.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/audio/detail/SoundFileProbe.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"

AudioClip::AudioClip(std::string name) : _name(std::move(name)) {}

AudioClip::AudioClip(std::string name, float length, std::unique_ptr<detail::ClipData> data)
    : _name(std::move(name)), _length(length), _data(std::move(data)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file, std::string_view path) {
    const std::string name(path);
    auto silent = [&](const std::string& why) {
        Log::Error("Cannot load audio clip '" + name + "': " + why);
        return std::make_shared<AudioClip>(name);
    };
    std::string found = file;
    for (const char* ext : {".wav", ".ogg"})
        if (found.empty()) found = Resources::FindFile(name + ext);
    if (found.empty()) return silent("file not found");
    std::ifstream in(found, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return silent("unreadable file");
    float length = 0;
    std::string error;
    if (!detail::ProbeSoundFile(bytes, length, error)) return silent(error);
    auto clip =
        std::make_shared<AudioClip>(name, length, std::make_unique<detail::ClipData>(std::move(bytes)));
    if (!AudioSystem::ActiveMixer().Prepare(*clip)) clip->_data.reset();
    return clip;
}
