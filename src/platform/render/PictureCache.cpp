/*
 * Turns SVG documents into pixels and keeps the results as files in a folder, so that a later
 * start can read them instead of drawing them again. Get looks for a file named after the
 * document's hash and the size wanted; on a miss it rasterises and hands the result to Write.
 * Write counts the folder's bytes once, adds to that total as it goes and calls Evict when the
 * limit is passed. The first failure to write ends writing until SetFolder is called, while
 * reading goes on. Trouble with the cache never costs the caller the picture, only the time to
 * draw it.
 */
#include "platform/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/detail/SurfaceImage.h"

namespace fs = std::filesystem;

namespace {
constexpr char Magic[8] = {'B', 'S', 'K', 'Y', 'P', 'I', 'C', '\n'};
// Raise it when the header or the form of the pixels changes. Older files then fail the header
// check, and the new picture replaces them under the same name.
constexpr std::uint32_t FormatVersion = 1;
constexpr std::string_view Extension = ".picture";
// A finished name ends in Extension, while one being written has this mark and six more
// characters, so ListFiles can tell them apart.
constexpr std::string_view TemporaryMark = ".picture.tmp-";

struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t rasteriser; // another SDL_image may draw other pixels
    std::uint64_t key;        // hash of the document's bytes
    std::uint64_t svgSize;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum; // of the pixels
    bool operator==(const Header&) const = default;
};
// The fields add up to 8 + 4 + 4 + 8 + 8 + 4 + 4 + 8 = 48, which proves there is no padding: no
// undefined bytes reach the file. Numbers are in the machine's own byte order.
static_assert(sizeof(Header) == 48, "the header is written as it lies in memory");

std::uint32_t RasteriserVersion() {
    // The library loaded at run time, not the one compiled against, since that is the one that
    // draws. Minor and patch fit in a byte each, so no two versions share a number.
    const SDL_version* v = IMG_Linked_Version();
    return std::uint32_t(v->major) << 16 | std::uint32_t(v->minor) << 8 | v->patch;
}

// Write stores what this builds and Read compares with it, so a field added here is checked on
// reading without further code.
Header MakeHeader(std::uint64_t key, std::size_t svgSize, int width, int height, std::uint64_t checksum) {
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = FormatVersion;
    header.rasteriser = RasteriserVersion();
    header.key = key;
    header.svgSize = svgSize;
    header.width = std::uint32_t(width);
    header.height = std::uint32_t(height);
    header.checksum = checksum;
    return header;
}

std::size_t PixelBytes(int width, int height) {
    // Widened before multiplying: 50000 by 50000 pixels are already more than an int holds.
    return std::size_t(width) * std::size_t(height) * sizeof(Rgba8);
}

// A read may return less than asked for or be interrupted by a signal, so it goes on until all has
// come. The end of the file before that counts as failure.
bool ReadFully(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

bool WriteFully(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, and the caller reports errno as the reason.
            if (n == 0) errno = EIO;
            return false;
        }
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

struct CacheFile {
    fs::path path;
    std::uint64_t size;
    fs::file_time_type used;
    bool temporary; // being written, or left by a writer that was killed
};

// The cache's own files in `folder` (finished ones and those still being written), oldest first.
std::vector<CacheFile> ListFiles(const std::string& folder) {
    std::vector<CacheFile> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, not an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool temporary = name.find(TemporaryMark) != std::string::npos;
        if (!temporary && !name.ends_with(Extension)) continue;
        std::error_code statError;
        const std::uint64_t size = it->file_size(statError);
        const fs::file_time_type used = it->last_write_time(statError);
        if (!statError) files.push_back({it->path(), size, used, temporary});
    }
    // Read renews a file's time on each hit, so the order by write time is the order of last use.
    std::sort(files.begin(), files.end(),
              [](const CacheFile& a, const CacheFile& b) { return a.used < b.used; });
    return files;
}

constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t P3 = 0x165667B19E3779F9ull;

std::uint64_t Rotl(std::uint64_t x, int r) {
    // `r` must lie between 1 and 63, as a shift by 64 is undefined.
    return x << r | x >> (64 - r);
}

std::uint64_t Word(const std::uint8_t* at) {
    std::uint64_t word;
    // Copied, because the address need not be aligned for a 64-bit read.
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return Rotl(lane + word * P2, 31) * P1;
}

// A fast 64-bit hash, not a cryptographic one: names the files and checks their pixels.
std::uint64_t Hash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Lanes that do not depend on each other let the processor work on four words at once. Of 45
    // bytes, one block of 32 goes through the lanes, one word of 8 follows, and the last 5 go one
    // by one. Changing any step changes names and checksums, so all stored pictures would be
    // misses.
    std::uint64_t lanes[4] = {P1 + P2, P2, 0, 0 - P1};
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = Round(lanes[lane], Word(bytes + at + 8 * std::size_t(lane)));
    std::uint64_t hash =
        Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18) + size;
    for (; at + 8 <= size; at += 8)
        hash = Rotl(hash ^ Round(0, Word(bytes + at)), 27) * P1 + P3;
    for (; at < size; ++at)
        hash = Rotl(hash ^ (bytes[at] * P3), 11) * P1;
    // Spreads the high bits into the low ones, so that the last bytes read affect the whole
    // result.
    hash ^= hash >> 33;
    hash *= P2;
    hash ^= hash >> 29;
    hash *= P3;
    return hash ^ hash >> 32;
}
} // namespace

void PictureCache::SetFolder(std::string folder, std::uint64_t maxBytes) {
    _folder = std::move(folder);
    _maxBytes = maxBytes;
    // The new folder is counted afresh and gets its own chance, even if the one before was
    // refused. Nothing is created until the first write.
    _scanned = false;
    _refused = false;
}

std::string PictureCache::UserFolder(const std::string& organisation, const std::string& application) {
#if defined(__EMSCRIPTEN__)
    // Only the saves' folder outlives the page, and the page loads all of it into memory at start:
    // cached pictures there would cost more than rasterising them.
    (void)organisation;
    (void)application;
    return {};
#elif defined(__unix__) && !defined(__ANDROID__)
    std::string base;
    // Relative paths are passed over, as they would depend on the working directory. With
    // HOME=/home/user, organisation Org and application Game, the result is
    // /home/user/.cache/Org/Game/pictures. With neither variable usable it is empty, which turns
    // the cache off in Get.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        base = cache;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return {};
    return base + "/" + organisation + "/" + application + "/pictures";
#else
    char* data = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!data) return {};
    // SDL's path already ends in a separator, and the string must go back through SDL_free.
    std::string folder = std::string(data) + "cache/pictures";
    SDL_free(data);
    return folder;
#endif
}

std::optional<Image> PictureCache::Rasterise(std::string_view svg, int width, int height) {
    ++_rasterisations;
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    // SDL refuses an empty document here, so it ends as no picture.
    if (!source) return std::nullopt;
    // Without a full size the document's own size is used.
    SDL_Surface* surface =
        width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadSVG_RW(source);
    // The SVG loaders leave the source open. A failed load makes `surface` null, which goes on to
    // SurfaceImage as it is and which SDL_FreeSurface accepts. The image must own its pixels, as
    // the surface goes next.
    SDL_RWclose(source);
    auto image = detail::SurfaceImage(surface);
    SDL_FreeSurface(surface);
    return image;
}

std::optional<Image> PictureCache::Get(std::string_view svg, int width, int height) {
    // A picture at the document's own size is not cached, because the file's name and checks need
    // the size beforehand.
    if (_folder.empty() || width <= 0 || height <= 0) return Rasterise(svg, width, height);
    const std::uint64_t key = Hash(svg.data(), svg.size());
    char name[64];
    // Sixteen hex digits and two ints of up to ten digits make at most 39 characters with the
    // ending zero, well within the buffer.
    std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(key), width, height);
    const std::string path = _folder + "/" + name + std::string(Extension);
    if (auto cached = Read(path, key, svg.size(), width, height)) return cached;
    auto made = Rasterise(svg, width, height);
    // A picture of another size than asked for would fail Read's checks each time, so it is not
    // stored.
    if (made && made->width == width && made->height == height) Write(path, *made, key, svg.size());
    return made;
}

std::optional<Image> PictureCache::Read(const std::string& path, std::uint64_t key, std::size_t svgSize,
                                        int width, int height) {
    // Non-blocking, and only a regular file of exactly the right size: whatever else lies there
    // (a FIFO, a truncated or foreign file) is a miss.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    const std::size_t bytes = PixelBytes(width, height);
    struct stat info {};
    Header header{};
    Image image;
    // The tests run from cheap to dear and stop at the first failure. The size is checked on the
    // open file, before memory is set aside for pixels, so a wrong file costs neither.
    bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                std::uint64_t(info.st_size) == sizeof(Header) + bytes &&
                ReadFully(fd, &header, sizeof header);
    // The header first, so that a foreign file costs no checksum.
    const std::uint64_t checksum = header.checksum;
    // Set to 0 so that the rest of the header can be compared in one go, before the pixels'
    // checksum is known. The document's length is part of it, so two documents of different
    // lengths with the same hash do not get each other's picture.
    header.checksum = 0;
    good = good && header == MakeHeader(key, svgSize, width, height, 0);
    if (good) {
        image = {width, height, std::vector<Rgba8>(std::size_t(width) * std::size_t(height))};
        good = ReadFully(fd, image.pixels.data(), bytes) && checksum == Hash(image.pixels.data(), bytes);
    }
    // Marks the file as used, so that the least recently used go first; a read-only folder keeps the
    // old time, which only makes the file an earlier candidate.
    if (good) ::futimens(fd, nullptr);
    ::close(fd);
    if (!good) return std::nullopt;
    return image;
}

void PictureCache::Write(const std::string& path, const Image& image, std::uint64_t key,
                         std::size_t svgSize) {
    std::string error;
    if (!Writable(error)) {
        // An empty error means the folder was refused earlier and the warning has been given.
        if (!error.empty()) Refuse(error);
        return;
    }
    const std::size_t bytes = PixelBytes(image.width, image.height);
    const Header header =
        MakeHeader(key, svgSize, image.width, image.height, Hash(image.pixels.data(), bytes));
    // No sync: a file cut short by a crash fails its checks and is made again.
    std::string temporary =
        path.substr(0, path.size() - Extension.size()) + std::string(TemporaryMark) + "XXXXXX";
    // Fills in the six X's within the string, so that two processes making the same picture write
    // to different files.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Refuse(std::strerror(errno));
    // mkostemp makes a file only its owner can use; this lets others read it.
    bool written = ::fchmod(fd, 0644) == 0 && WriteFully(fd, &header, sizeof header) &&
                   WriteFully(fd, image.pixels.data(), bytes);
    // Saved before close can overwrite it; it means something only if `written` is false.
    int code = errno;
    // Some file systems report a failed write only on closing, so the file is not renamed until
    // that has succeeded.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    // Within one folder a rename replaces the name in a single step: a reader finds the old file,
    // the new one or none, but not half of one.
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Refuse(std::strerror(code));
    }
    // A running figure that leaves out what other processes write; Evict counts the folder anew.
    _folderBytes += sizeof header + bytes;
    if (_folderBytes > _maxBytes) Evict();
}

bool PictureCache::Writable(std::string& error) {
    if (_refused) return false;
    if (_scanned) return true;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    _folderBytes = 0;
    for (const CacheFile& file : ListFiles(_folder))
        _folderBytes += file.size;
    // Set only after the folder exists and has been counted, so later writes skip both.
    _scanned = true;
    return true;
}

void PictureCache::Evict() {
    std::uint64_t total = 0;
    const std::vector<CacheFile> files = ListFiles(_folder);
    for (const CacheFile& file : files)
        total += file.size;
    // Down to three quarters, so that the next few pictures do not each start another clean-up.
    // Another game's file in the making is left to it.
    const auto recent = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const CacheFile& file : files) {
        // With a limit of 100 MB, cleaning starts above 100 and stops at 75. Dividing first keeps
        // a very large limit from overflowing. The picture just written is the newest, so it is
        // among the last to go.
        if (total <= _maxBytes / 4 * 3) break;
        if (file.temporary && file.used > recent) continue;
        std::error_code ec;
        // A file that could not be removed stays in the total, and the loop goes on to newer ones.
        if (fs::remove(file.path, ec)) total -= file.size;
    }
    _folderBytes = total;
}

void PictureCache::Refuse(const std::string& reason) {
    // Makes Writable say no from now on, so a full or read-only disk gives one warning and not one
    // for each picture.
    _refused = true;
    Log::Warning("Cannot keep pictures in the cache folder '" + _folder + "' (" + reason +
                 "); they are rasterised again at every start");
}
