#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
std::atomic<std::uint64_t> nextSpriteId{1};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::shared_ptr<Sprite> LoadPixels(const std::string& file, std::string_view path) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot load sprite '" + std::string(path) + "': " + IMG_GetError());
        return Sprite::Empty(std::string(path));
    }
    std::vector<Rgba8> pixels(std::size_t(rgba->w) * std::size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&pixels[std::size_t(y * rgba->w)],
                   static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   std::size_t(rgba->w) * sizeof(Rgba8));
    auto sprite = Sprite::FromPixels(std::string(path), rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return sprite;
}
} // namespace

Sprite::Sprite(std::string name, Format format, int width, int height)
    : _name(std::move(name)), _format(format), _width(width), _height(height), _id(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::Empty(std::string name) {
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::EMPTY, 0, 0));
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svgText) {
    // Rasterised once at its own size to learn that size; the renderer rasterises again per drawn size.
    SDL_RWops* source = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
    SDL_Surface* natural = source ? IMG_LoadSVG_RW(source) : nullptr;
    SDL_RWclose(source);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        SDL_FreeSurface(natural);
        Log::Error("Cannot load sprite '" + name + "': not a readable SVG document");
        return Empty(std::move(name));
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(name), Format::SVG, natural->w, natural->h));
    SDL_FreeSurface(natural);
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
