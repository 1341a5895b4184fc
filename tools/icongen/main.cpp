// Renders the game's SVG icon into square PNGs of the given sizes, named NAME-SIZE.png, for the
// desktop's icon theme and the window. Uses SDL2_image's own SVG rasteriser, so the build needs
// nothing more than the game does.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icongen ICON.svg OUTPUT-PREFIX SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_RWops* in = size > 0 ? SDL_RWFromFile(argv[1], "rb") : nullptr;
        SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
        if (in) SDL_RWclose(in);
        const std::string out = std::string(argv[2]) + "-" + argv[i] + ".png";
        if (!picture || IMG_SavePNG(picture, out.c_str()) != 0) {
            std::fprintf(stderr, "icongen: cannot render %s at %s pixels into %s: %s\n", argv[1], argv[i],
                         out.c_str(), size > 0 ? IMG_GetError() : "not a size");
            if (picture) SDL_FreeSurface(picture);
            return 1;
        }
        SDL_FreeSurface(picture);
    }
    return 0;
}
