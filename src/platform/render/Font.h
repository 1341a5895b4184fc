#pragma once
// A TrueType font file, opened per pixel size on first use. The default is DejaVu Sans from the
// system's fonts-dejavu-core package; a font that cannot be opened is reported once, naming the file,
// and draws no text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace detail {
struct FontAccess;
}

class Font {
public:
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static const std::shared_ptr<Font>& Default();
    // The resource loader for font files under assets/.
    static std::shared_ptr<Font> Load(const std::string& file, std::string_view path);

    explicit Font(std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& File() const { return _file; }
    std::uint64_t Id() const { return _id; }
    bool IsAvailable() const;
    // Size in pixels of `text` (lines split at '\n') at an em size of `pixelSize`; zero when the
    // font is unavailable.
    Vec2 MeasureText(std::string_view text, int pixelSize) const;
    // The distance in pixels from one line to the next at that size; zero when unavailable.
    float LineHeight(int pixelSize) const;

private:
    friend struct detail::FontAccess;
    struct Faces;
    std::string _file;
    std::uint64_t _id;
    std::unique_ptr<Faces> _faces;
};
