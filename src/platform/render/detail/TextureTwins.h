#pragma once
// SDL's software renderer copies a texture through a blit map made for one way of copying it (tinted
// or not, faded or not, scaled or not, turned, blended) and makes the map again, allocating, each time
// that way changes. A texture copied several ways in a frame (a particle that shrinks through its
// texture's size and fades, a text drawn in its outline's colour and then in white) would allocate on
// nearly every copy; here it keeps a twin, a copy of its pixels, for each way but the first, so every
// texture is copied one way only. Only for textures whose pixels never change once made. Twins not
// used for KeptFrames frames are dropped; textures larger than MaxTwinPixels get none, and all twins
// together hold at most TotalTwinPixels (16 MB).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/render/Image.h"

namespace detail {
class TextureTwins {
public:
    enum Way : unsigned {
        Tinted = 1,    // colour other than white
        Faded = 2,     // alpha below 255
        Scaled = 4,    // drawn at another size than the texels it takes
        Turned = 8,    // turned or mirrored
        Nearest = 16,  // sampling the nearest texel
        Unblended = 32 // its pixels replace the target's
    };
    static constexpr unsigned WayCount = 64; // a way is a set of the above
    static constexpr long long KeptFrames = 600;
    static constexpr int MaxTwinPixels = 512 * 512;
    static constexpr long long TotalTwinPixels = 4 << 20;
    static constexpr std::size_t Capacity = 512;

    static unsigned ShadeOf(Rgba8 color) {
        return (color.r != 255 || color.g != 255 || color.b != 255 ? Tinted : 0u) |
               (color.a != 255 ? Faded : 0u);
    }
    static unsigned WayOf(unsigned shade, bool resized, bool turned, SDL_ScaleMode sampling) {
        return shade | (resized ? Scaled : 0u) | (turned ? Turned : 0u) |
               (sampling == SDL_ScaleModeNearest ? Nearest : 0u);
    }

    explicit TextureTwins(SDL_Renderer* renderer);
    ~TextureTwins();
    TextureTwins(const TextureTwins&) = delete;
    TextureTwins& operator=(const TextureTwins&) = delete;

    void SetFrame(long long frame) { _frame = frame; }
    // The texture to copy `texture` with, `way`: itself for the first way it is copied, its twin for
    // that way otherwise, sampling and blending as the way says. Itself where no twin can be made;
    // then the caller sets its sampling and blending as before.
    SDL_Texture* For(SDL_Texture* texture, unsigned way);
    // Frees the twins of a texture that is going away.
    void Forget(SDL_Texture* texture);
    void Trim();
    int Twins() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        unsigned way = 0;
        SDL_Texture* twin = nullptr; // null: the texture itself
        long long lastUsed = 0;
        int pixels = 0; // the twin's
    };
    static std::uint64_t Key(SDL_Texture* texture, unsigned way) {
        return std::uint64_t(reinterpret_cast<std::uintptr_t>(texture)) << 6 | way;
    }
    SDL_Texture* MakeTwin(SDL_Texture* texture, unsigned way, int& pixels);
    void Drop(const Entry& e);
    bool CopiedItself(SDL_Texture* texture) const;
    SDL_Renderer* _renderer;
    long long _frame = 0;
    std::unordered_map<std::uint64_t, Entry> _entries;
    long long _twinPixels = 0;
};
} // namespace detail
