#pragma once
// SVG pictures rasterised once and kept on disk, so that a start-up does not rasterise what the last
// one did. A file is keyed by a hash of the document's bytes and the pixel size (an edited SVG gets
// new files), carries a header and a checksum, and is trusted only when every check passes: anything
// else is rasterised again and written over. Files are written whole (temporary file, then rename),
// and the least recently used go once the folder outgrows its limit. Without a folder (the default:
// tests, tools, the browser) nothing touches the disk. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

class PictureCache {
public:
    static constexpr std::uint64_t DefaultMaxBytes = std::uint64_t(64) << 20;

    // The folder of the cache files, made when the first file is written; empty keeps nothing on
    // disk. A folder that cannot be written gives one warning, then pictures are only rasterised.
    static void SetFolder(std::string folder, std::uint64_t maxBytes = DefaultMaxBytes);
    static const std::string& Folder() { return _folder; }
    // The desktop's cache folder for the named application (beside, not inside, its saved games).
    static std::string UserFolder(const std::string& organisation, const std::string& application);

    // `svg` at width x height pixels, from the cache when it holds a good copy; empty when the
    // document cannot be rasterised.
    static std::optional<Image> Get(std::string_view svg, int width, int height);
    // Rasterises `svg` without the cache; width and height 0 give the document's own size.
    static std::optional<Image> Rasterise(std::string_view svg, int width = 0, int height = 0);
    // How many times this process rasterised an SVG document (with or without the cache).
    static long long Rasterisations() { return _rasterisations; }

private:
    static std::optional<Image> Read(const std::string& path, std::uint64_t key, std::size_t svgSize,
                                     int width, int height);
    static void Write(const std::string& path, const Image& image, std::uint64_t key, std::size_t svgSize);
    static bool Writable(std::string& error);
    static void Evict();
    static void Refuse(const std::string& reason);

    static inline std::string _folder;
    static inline std::uint64_t _maxBytes = DefaultMaxBytes;
    static inline std::uint64_t _folderBytes = 0; // known once _scanned
    static inline bool _scanned = false;
    static inline bool _refused = false;
    static inline long long _rasterisations = 0;
};
