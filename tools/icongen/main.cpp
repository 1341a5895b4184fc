// Renders the game's SVG icon into square PNGs of the given sizes, named PREFIX-SIZE.png, for the
// desktop's icon theme, the window and the web app. With --maskable COLOUR the icon is drawn at
// 80% of the square on that colour, inside the safe zone that launchers crop to any shape. Uses
// SDL2_image's own SVG rasteriser, so the build needs nothing more than the game does.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// A "#RRGGBB" colour, or false.
bool ParseColour(const char* text, SDL_Color& colour) {
    if (std::strlen(text) != 7 || text[0] != '#') return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text + 1, &end, 16);
    if (*end != '\0') return false;
    colour = {Uint8(value >> 16), Uint8(value >> 8), Uint8(value), 255};
    return true;
}

// The icon at `size` pixels, or at 80% of it centred on `background` when one is given.
SDL_Surface* Render(const char* svg, int size, const SDL_Color* background) {
    const int inner = background ? size * 4 / 5 : size;
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, inner, inner) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || !background) return icon;
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (square) {
        SDL_FillRect(square, nullptr,
                     SDL_MapRGBA(square->format, background->r, background->g, background->b, 255));
        SDL_Rect at{(size - icon->w) / 2, (size - icon->h) / 2, icon->w, icon->h};
        SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(icon, nullptr, square, &at);
    }
    SDL_FreeSurface(icon);
    return square;
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    SDL_Color background{};
    const bool maskable = argc > 2 && std::strcmp(argv[1], "--maskable") == 0;
    if (maskable) {
        if (!ParseColour(argv[2], background)) {
            std::fprintf(stderr, "icongen: --maskable takes a colour #RRGGBB, not %s\n", argv[2]);
            return 2;
        }
        first = 3;
    }
    if (argc < first + 3) {
        std::fprintf(stderr, "usage: icongen [--maskable #RRGGBB] ICON.svg OUTPUT-PREFIX SIZE...\n");
        return 2;
    }
    const char* svg = argv[first];
    for (int i = first + 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_Surface* picture = size > 0 ? Render(svg, size, maskable ? &background : nullptr) : nullptr;
        const std::string out = std::string(argv[first + 1]) + "-" + argv[i] + ".png";
        if (!picture || IMG_SavePNG(picture, out.c_str()) != 0) {
            std::fprintf(stderr, "icongen: cannot render %s at %s pixels into %s: %s\n", svg, argv[i],
                         out.c_str(), size > 0 ? IMG_GetError() : "not a size");
            if (picture) SDL_FreeSurface(picture);
            return 1;
        }
        SDL_FreeSurface(picture);
    }
    return 0;
}
