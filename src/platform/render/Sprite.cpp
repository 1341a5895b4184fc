#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/render/PictureCache.h"
#include "platform/render/detail/SurfaceImage.h"

namespace {
std::atomic<std::uint64_t> nextSpriteId{1};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string TooLarge(int width, int height) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than the renderer's " + std::to_string(Sprite::MaxSide) + " a side";
}

// A PNG's stated size, read before it is decoded: a huge one would only fill the memory.
std::string PngProblem(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {}; // too short: SDL_image says why
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(Signature), std::end(Signature), head)) return {};
    auto bigEndian = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t width = bigEndian(16), height = bigEndian(20);
    if (width > std::uint32_t(Sprite::MaxSide) || height > std::uint32_t(Sprite::MaxSide))
        return TooLarge(int(std::min<std::uint32_t>(width, INT32_MAX)),
                        int(std::min<std::uint32_t>(height, INT32_MAX)));
    return {};
}

// What would make the document draw wrongly or not at all, or "". SDL_image draws whatever it can
// of a damaged document, and nothing of a cut one, without a word.
std::string SvgProblem(std::string_view svg) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(svg.data(), svg.size(), pugi::parse_minimal);
    if (!parsed) return std::string("not a whole SVG document (") + parsed.description() + ")";
    if (std::string_view(doc.document_element().name()) != "svg") return "not an SVG document";
    return {};
}

std::shared_ptr<Sprite> LoadPixels(const std::string& file, std::string_view path) {
    if (std::string problem = PngProblem(file); !problem.empty()) {
        Log::Error("Cannot load sprite '" + std::string(path) + "': " + problem);
        return Sprite::Empty(std::string(path));
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    auto image = detail::SurfaceImage(loaded);
    SDL_FreeSurface(loaded);
    if (!image) {
        Log::Error("Cannot load sprite '" + std::string(path) + "': " + IMG_GetError());
        return Sprite::Empty(std::string(path));
    }
    if (image->width > Sprite::MaxSide || image->height > Sprite::MaxSide) {
        Log::Error("Cannot load sprite '" + std::string(path) +
                   "': " + TooLarge(image->width, image->height));
        return Sprite::Empty(std::string(path));
    }
    return Sprite::FromPixels(std::string(path), image->width, image->height, std::move(image->pixels));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number at the start of `text` as SDL_image's SVG parser reads one: sign, digits, fraction,
// exponent (an "e" before "m" or "x" starts a unit instead). `used` is its length.
bool ParseNumber(std::string_view text, float& value, std::size_t& used) {
    std::size_t end = 0;
    auto digits = [&] {
        const std::size_t start = end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        return end > start;
    };
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    bool whole = digits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        whole = digits() || whole;
    }
    if (!whole) return false;
    if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E') && text[end + 1] != 'm' &&
        text[end + 1] != 'x') {
        ++end;
        if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
        if (!digits()) return false;
    }
    value = std::strtof(std::string(text.substr(0, end)).c_str(), nullptr);
    used = end;
    return true;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A width or height of the svg element in pixels at 96 dots per inch. False for what the parser
// might read otherwise than this: units of the font size, anything odd.
bool ParseLength(std::string_view text, float& pixels) {
    float value = 0;
    std::size_t used = 0;
    if (!ParseNumber(text, value, used)) return false;
    const std::string_view unit = TrimEnd(text.substr(used));
    constexpr float Dpi = 96;
    if (unit.empty() || unit == "px")
        pixels = value;
    else if (unit == "pt")
        pixels = value / 72.0f * Dpi;
    else if (unit == "pc")
        pixels = value / 6.0f * Dpi;
    else if (unit == "mm")
        pixels = value / 25.4f * Dpi;
    else if (unit == "cm")
        pixels = value / 2.54f * Dpi;
    else if (unit == "in")
        pixels = value * Dpi;
    else if (unit == "%")
        pixels = 0; // of a viewport the root does not have: the viewBox decides
    else
        return false;
    return true;
}

// The four numbers of a viewBox; false unless it holds exactly that.
bool ParseViewBox(std::string_view text, float box[4]) {
    for (int i = 0; i < 4; ++i) {
        while (i > 0 && !text.empty() && (IsSpace(text[0]) || text[0] == ','))
            text.remove_prefix(1);
        std::size_t used = 0;
        if (!ParseNumber(text, box[i], used)) return false;
        text.remove_prefix(used);
    }
    return TrimEnd(text).empty();
}

// The size SDL_image gives the document, read from the width, height and viewBox of its svg
// element as its parser reads them, without rasterising. Empty where only rasterising can tell: no
// or more than one svg element, sizes from the drawing's bounds or in font units, odd values.
std::optional<std::pair<int, int>> StatedSize(std::string_view svg) {
    const std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos || svg.find("<svg", start + 1) != std::string_view::npos)
        return std::nullopt;
    const std::size_t close = svg.find('>', start);
    if (close == std::string_view::npos || close == start + 4 || !IsSpace(svg[start + 4]))
        return std::nullopt;
    std::string_view rest = svg.substr(start + 4, close - start - 4);
    float width = 0, height = 0, box[4] = {0, 0, 0, 0};
    // Attributes as that parser splits them: a name, then whatever up to a quote, then the value.
    while (true) {
        while (!rest.empty() && IsSpace(rest[0]))
            rest.remove_prefix(1);
        if (rest.empty() || rest[0] == '/') break;
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() && !IsSpace(rest[nameEnd]) && rest[nameEnd] != '=')
            ++nameEnd;
        const std::string_view name = rest.substr(0, nameEnd);
        const std::size_t open = rest.find_first_of("\"'", nameEnd);
        if (open == std::string_view::npos) break;
        const std::size_t shut = rest.find(rest[open], open + 1);
        if (shut == std::string_view::npos) return std::nullopt;
        const std::string_view value = rest.substr(open + 1, shut - open - 1);
        rest.remove_prefix(shut + 1);
        bool read = true;
        if (name == "width")
            read = ParseLength(value, width);
        else if (name == "height")
            read = ParseLength(value, height);
        else if (name == "viewBox")
            read = ParseViewBox(value, box);
        if (!read) return std::nullopt;
    }
    if (width == 0) width = box[2];
    if (height == 0) height = box[3];
    if (!(width > 0 && height > 0 && width < 1e6f && height < 1e6f)) return std::nullopt;
    return std::pair{int(std::ceil(width)), int(std::ceil(height))};
}
} // namespace

Sprite::Sprite(std::string name, Format format, int width, int height)
    : _name(std::move(name)), _format(format), _width(width), _height(height), _id(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::Empty(std::string name) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::EMPTY, 0, 0));
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svgText) {
    // Rasterised only when the document does not say its size plainly; the renderer rasterises it
    // per drawn size.
    if (std::string problem = SvgProblem(svgText); !problem.empty()) {
        Log::Error("Cannot load sprite '" + name + "': " + problem);
        return Empty(std::move(name));
    }
    auto size = StatedSize(svgText);
    if (!size)
        if (auto natural = PictureCache::Rasterise(svgText)) size = {natural->width, natural->height};
    if (!size) {
        Log::Error("Cannot load sprite '" + name + "': not a readable SVG document");
        return Empty(std::move(name));
    }
    if (size->first > MaxSide || size->second > MaxSide) {
        Log::Error("Cannot load sprite '" + name + "': " + TooLarge(size->first, size->second));
        return Empty(std::move(name));
    }
    auto sprite =
        std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::SVG, size->first, size->second));
    sprite->_svgText = std::move(svgText);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<Rgba8> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        Log::Error("Cannot make sprite '" + name + "': the pixels do not match the size");
        return Empty(std::move(name));
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::PIXELS, width, height));
    sprite->_pixels = std::move(pixels);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file, std::string_view path) {
    std::string found = file;
    for (const char* ext : {".svg", ".png"})
        if (found.empty()) found = Resources::FindFile(std::string(path) + ext);
    if (found.empty()) {
        Log::Error("Cannot load sprite '" + std::string(path) + "': file not found");
        return Empty(std::string(path));
    }
    if (!EndsWith(found, ".svg")) return LoadPixels(found, path);
    std::ifstream in(found, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Log::Error("Cannot load sprite '" + std::string(path) + "': unreadable file");
        return Empty(std::string(path));
    }
    return FromSvg(std::string(path), std::move(text));
}
