#pragma once
// A picture asset: an SVG document (rasterised by the renderer at the size it is drawn, so it stays
// crisp at any scale) or decoded pixels (PNG). Drawn centred on its object; 100 picture pixels
// make one world unit. A picture that cannot be loaded becomes an empty sprite that draws nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Image.h"

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    enum class Format { EMPTY, SVG, PIXELS };
    static constexpr float PixelsPerUnit = 100;
    // The largest side a picture may have: what the renderer makes into one texture. The game's own
    // pictures are at most 400 pixels.
    static constexpr int MaxSide = 4096;

    static std::shared_ptr<Sprite> Empty(std::string name);
    // Empty, with one error naming `name`, when the document cannot be read.
    static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svgText);
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                              std::vector<Rgba8> pixels);
    // The resource loader: `path` may leave out the extension (".svg" is tried, then ".png").
    static std::shared_ptr<Sprite> Load(const std::string& file, std::string_view path);

    const std::string& Name() const { return _name; }
    Format GetFormat() const { return _format; }
    bool IsEmpty() const { return _format == Format::EMPTY; }
    // Natural size in picture pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 WorldSize() const { return {_width / PixelsPerUnit, _height / PixelsPerUnit}; }
    // Unique over the process; keys the renderer's texture cache.
    std::uint64_t Id() const { return _id; }
    const std::string& SvgText() const { return _svgText; }
    const std::vector<Rgba8>& Pixels() const { return _pixels; } // rows from the top

private:
    Sprite(std::string name, Format format, int width, int height);
    std::string _name;
    Format _format;
    int _width;
    int _height;
    std::uint64_t _id;
    std::string _svgText;
    std::vector<Rgba8> _pixels;
};
