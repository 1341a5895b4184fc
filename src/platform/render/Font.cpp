/*
 * Opens a font file through SDL_ttf once per pixel size and measures text with it. Availability,
 * line height and text size all go through FontAccess::Face, which opens a size on first request
 * and then keeps it in the font's own map. The first failure marks the whole font as failed, and
 * each later request gets null.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/detail/FontAccess.h"

namespace {
// Atomic, so fonts made on different threads still get different ids; the first is 1.
std::atomic<std::uint64_t> nextFontId{1};
}

struct Font::Faces {
    std::map<int, TTF_Font*> bySize;
    bool failed = false;
    ~Faces() {
        for (auto& [size, face] : bySize)
            TTF_CloseFont(face);
    }
};

Font::Font(std::string file) : _file(std::move(file)), _id(nextFontId++), _faces(std::make_unique<Faces>()) {}

// Defaulted here because the unique_ptr needs the complete Faces type to delete it.
Font::~Font() = default;

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = std::make_shared<Font>(DefaultFile);
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& file, std::string_view path) {
    // A missing file is reported when the font is first used, like the default font.
    return std::make_shared<Font>(file.empty() ? std::string(path) : file);
}

bool Font::IsAvailable() const {
    return detail::FontAccess::Face(*this, 16) != nullptr;
}

Vec2 Font::MeasureText(std::string_view text, int pixelSize) const {
    TTF_Font* face = detail::FontAccess::Face(*this, pixelSize);
    if (!face || text.empty()) return {};
    int widest = 0, lines = 0;
    std::string line;
    // The `<=` counts an empty last line: "ab\n" has size 3, so the loop runs from 0 and again
    // from 3, giving two lines. Empty lines add height but no width.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        line.assign(text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(face, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        start = end + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(face))};
}

float Font::LineHeight(int pixelSize) const {
    TTF_Font* face = detail::FontAccess::Face(*this, pixelSize);
    return face ? float(TTF_FontLineSkip(face)) : 0.f;
}

// The failure flag is tested before the map, so after one size fails even the sizes already open
// return null. The map owns the faces returned, and they live as long as the font.
TTF_Font* detail::FontAccess::Face(const Font& font, int pixelSize) {
    Font::Faces& faces = *font._faces;
    if (faces.failed) return nullptr;
    if (auto it = faces.bySize.find(pixelSize); it != faces.bySize.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        faces.failed = true;
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(font.File().c_str(), pixelSize);
    if (!face) {
        std::string hint =
            font.File() == Font::DefaultFile ? " (the fonts-dejavu-core package provides it)" : "";
        Log::Error("Cannot open font '" + font.File() + "': " + TTF_GetError() + hint);
        faces.failed = true;
        return nullptr;
    }
    faces.bySize.emplace(pixelSize, face);
    return face;
}
