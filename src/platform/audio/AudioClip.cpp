/*
 * Finds a sound file, reads it whole and has it probed for its length, then keeps the bytes still
 * encoded and hands the clip to the active mixer to prepare. Each failure on the way ends in a
 * logged error and a clip without data.
 */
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

// Defined here because the header only declares ClipData, and the unique_ptr needs the full type
// to delete it.
AudioClip::~AudioClip() = default;

namespace {
// The order decides when both files exist: .wav wins, even for a name that ends in .ogg.
constexpr const char* SoundExtensions[] = {".wav", ".ogg"};

// A clip is named with or without its file's extension, and a build may ship a sound in the other
// format (the web build's are Ogg Vorbis), so "sounds/pop.wav" is also found as "sounds/pop.ogg".
std::string FindSoundFile(const std::string& name) {
    std::string_view stem = name;
    for (std::string_view ext : SoundExtensions)
        if (stem.ends_with(ext)) {
            stem.remove_suffix(ext.size());
            break;
        }
    for (const char* ext : SoundExtensions)
        if (std::string found = Resources::FindFile(std::string(stem) + ext); !found.empty()) return found;
    return {};
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file, std::string_view path) {
    const std::string name(path);
    auto silent = [&](const std::string& why) {
        Log::Error("Cannot load audio clip '" + name + "': " + why);
        return std::make_shared<AudioClip>(name);
    };
    const std::string found = file.empty() ? FindSoundFile(name) : file;
    if (found.empty()) return silent("file not found");
    std::ifstream in(found, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its state alone, so this catches a
    // file that did not open. An empty file passes and is refused by the probe.
    if (!in.good() && !in.eof()) return silent("unreadable file");
    float length = 0;
    std::string error;
    if (!detail::ProbeSoundFile(bytes, length, error)) return silent(error);
    auto clip =
        std::make_shared<AudioClip>(name, length, std::make_unique<detail::ClipData>(std::move(bytes)));
    AudioSystem::ActiveMixer().Prepare(clip);
    return clip;
}
