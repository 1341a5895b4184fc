#pragma once
// A sound asset from a WAV or OGG (Vorbis) file, loaded once through Resources::Load<AudioClip>.
// A file that is missing or cannot be read gives a silent clip (after one error naming the file),
// so whatever plays it goes on without sound. A clip named "x.wav" is found as "x.ogg" as well, and
// the other way round, so a build may ship its sounds in either format.
#include <memory>
#include <string>
#include <string_view>

namespace detail {
struct ClipData;
}

class AudioClip {
public:
    // A silent clip.
    explicit AudioClip(std::string name);
    AudioClip(std::string name, float length, std::unique_ptr<detail::ClipData> data);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource loader.
    static std::shared_ptr<AudioClip> Load(const std::string& file, std::string_view path);

    const std::string& Name() const { return _name; }
    // Seconds of sound; 0 for a silent clip.
    float Length() const { return _length; }
    bool IsLoaded() const { return _data != nullptr; }
    detail::ClipData* Data() const { return _data.get(); }

private:
    std::string _name;
    float _length = 0;
    std::unique_ptr<detail::ClipData> _data;
};
