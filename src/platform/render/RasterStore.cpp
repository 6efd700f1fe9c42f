/*
 * Keeps drawn pictures on disk, one file each: a header, then the pixels in tightly packed rows. A
 * key made from the SVG's bytes, the size asked for and the pixel format is hashed into the file
 * name. `entry` packs a surface into bytes, and `save` puts them in place and then trims the
 * folder. `load` checks a file against its key before handing back a surface, and any doubt ends
 * in null.
 */
#include "platform/render/RasterStore.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/scene/SvgFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[8] = {'R', 'S', 'R', 'A', 'S', 'T', 'E', 'R'};

// Laid out as written; a file from a machine of other byte order fails its magic or its key.
struct Header {
    // The struct is written and read as raw memory. With usual alignment its fields leave no gaps
    // and take 56 bytes; moving or resizing one changes the file layout, so VERSION must change
    // too.
    char magic[8];
    uint32_t version;  // VERSION and SDL_image's, together
    uint32_t format;   // of the pixels that follow
    uint64_t svg;
    int32_t w, h, maxSide;
    uint32_t keyFormat;
    int32_t outW, outH;  // the picture's own size: a shrunk one is smaller than asked
    uint64_t checksum;   // of the pixels
};

// One byte for each part: VERSION 1 with SDL_image 2.6.3 gives 0x01020603. It asks the linked
// library, not the headers, so swapping the library alone is enough to have old files refused.
uint32_t version() {
    const SDL_version* image = IMG_Linked_Version();
    return RasterStore::VERSION << 24 | uint32_t(image->major) << 16 | uint32_t(image->minor) << 8 | image->patch;
}

constexpr uint64_t FNV_OFFSET = 1469598103934665603ull, FNV_PRIME = 1099511628211ull;

// Passing an earlier result as `h` carries the hash on, as if the pieces were one run of bytes.
uint64_t fnv(const void* data, std::size_t n, uint64_t h = FNV_OFFSET) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * FNV_PRIME;
    return h;
}

// FNV's step a word at a time: a damaged byte anywhere changes it, at an eighth of the cost.
uint64_t checksum(const char* data, std::size_t n) {
    uint64_t h = FNV_OFFSET;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * FNV_PRIME;
    }
    // The last bytes that fill no whole word go in singly: 20 bytes are two words and four single
    // steps.
    return fnv(data + i, n - i, h);
}

}  // namespace

// Hashes the contents, not the path: an edited SVG gets a new key, and its old entry stays until
// trimmed.
RasterStore::Key RasterStore::key(const SvgFile& file, int w, int h, int maxSide, uint32_t format) {
    return {fnv(file.bytes.data(), file.bytes.size()), w, h, maxSide, format};
}

// Different keys could hash to one name, which is why `load` also compares the key fields held in
// the header.
fs::path RasterStore::pathOf(const Key& key) const {
    uint64_t h = fnv(&key.svg, sizeof key.svg);
    for (int32_t n : {key.w, key.h, key.maxSide}) h = fnv(&n, sizeof n, h);
    h = fnv(&key.format, sizeof key.format, h);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(h));
    return folder_ / name;
}

std::string RasterStore::entry(const Key& key, const SDL_Surface& surface) {
    // An empty string means "not storable", and `save` passes over it.
    if (surface.format->BytesPerPixel != 4) return {};
    const auto row = static_cast<std::size_t>(surface.w) * 4;
    std::string bytes(sizeof(Header) + row * static_cast<std::size_t>(surface.h), '\0');
    char* pixels = bytes.data() + sizeof(Header);
    // Copied row by row because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < surface.h; ++y)
        std::memcpy(pixels + row * static_cast<std::size_t>(y),
                    static_cast<const char*>(surface.pixels) + y * surface.pitch, row);
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.version = version();
    header.format = surface.format->format;
    header.svg = key.svg;
    header.w = key.w;
    header.h = key.h;
    header.maxSide = key.maxSide;
    header.keyFormat = key.format;
    header.outW = surface.w;
    header.outH = surface.h;
    header.checksum = checksum(pixels, bytes.size() - sizeof(Header));
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

// The caller owns the surface returned and must free it.
SDL_Surface* RasterStore::load(const Key& key) const {
    const fs::path path = pathOf(key);
    // Read straight into the picture: a large one is megabytes, copied once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Not stored yet is the ordinary case, so it is not reported.
        if (errno == ENOENT || errno == ENOTDIR) return nullptr;
        std::fprintf(stderr, "sprite store: %s cannot be read: %s; drawn again\n", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    // Usable at any point after the open: it closes the file and frees the surface if there is one
    // by then.
    auto refuse = [&](const char* what) -> SDL_Surface* {
        std::fprintf(stderr, "sprite store: %s %s; drawn again\n", path.c_str(), what);
        if (surface) SDL_FreeSurface(surface);
        ::close(fd);
        return nullptr;
    };
    // A read may bring less than asked or be interrupted, so it goes on until `n` bytes are in;
    // end of file counts as failure.
    auto readAll = [&](void* into, std::size_t n) {
        auto* p = static_cast<char*>(into);
        while (n > 0) {
            const ssize_t got = ::read(fd, p, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            p += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    };
    struct stat st {};
    // The open is non-blocking so that a pipe under this name cannot hang it before this check
    // turns it away.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("is not a regular file");
    Header header{};
    if (static_cast<std::size_t>(st.st_size) < sizeof header || !readAll(&header, sizeof header))
        return refuse("is cut short");
    if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0) return refuse("is not a stored sprite");
    if (header.version != version()) return refuse("is from another version");
    if (header.svg != key.svg || header.w != key.w || header.h != key.h || header.maxSide != key.maxSide ||
        header.keyFormat != key.format)
        return refuse("holds another picture");
    // Comes before the sizes are worked out, so that a negative or huge side never reaches the
    // multiplication or the allocation.
    if (header.outW < 1 || header.outH < 1 || header.outW > SvgFile::MAX_SIDE || header.outH > SvgFile::MAX_SIDE)
        return refuse("has an impossible size");
    const auto row = static_cast<std::size_t>(header.outW) * 4;
    const std::size_t size = row * static_cast<std::size_t>(header.outH);
    // The length must match exactly: a 10 by 4 picture takes the header plus 160 bytes, and a
    // longer file is refused as well.
    if (static_cast<std::size_t>(st.st_size) != sizeof header + size) return refuse("is cut short");
    surface = SDL_CreateRGBSurfaceWithFormat(0, header.outW, header.outH, 32, header.format);
    // The pixels are read in one block, which is right only if the surface has no padding between
    // rows.
    if (!surface || surface->format->BytesPerPixel != 4 || static_cast<std::size_t>(surface->pitch) != row)
        return refuse("has a pixel format this machine lacks");
    if (!readAll(surface->pixels, size)) return refuse("is cut short");
    if (checksum(static_cast<const char*>(surface->pixels), size) != header.checksum) return refuse("is damaged");
    ::close(fd);
    return surface;
}

void RasterStore::save(const Key& key, const std::string& entry) {
    if (entry.empty()) return;
    const fs::path path = pathOf(key);
    // Not synced: a cut-off entry is caught by its checksum and drawn again.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temps_++);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush brings write errors out here, and the closing brace closes the file before it
        // is renamed.
        written = out && out.write(entry.data(), static_cast<std::streamsize>(entry.size())) && out.flush();
    }
    if (written) {
        // The rename stays in one folder and replaces the target in one step, so a reader opening
        // `path` finds the old entry or the new one, not a half-written one.
        fs::rename(temp, path, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(temp, ec);
        // The exchange lets only the first failure print, even when several threads fail together.
        if (!saidUnwritable_.exchange(true))
            std::fprintf(stderr, "sprite store: cannot write %s; sprites are drawn at every start\n", folder_.c_str());
        return;
    }
    trim(path);
}

// Removes the files written longest ago until the total fits. Loading does not renew a file's
// time, so a much used picture can go too. With a limit of 100 and files of 50, 40 and 30, oldest
// first, only the 50 goes, leaving 70.
void RasterStore::trim(const fs::path& kept) const {
    struct File {
        fs::path path;
        fs::file_time_type written;
        std::uintmax_t bytes;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
        std::error_code fe;
        if (!e.is_regular_file(fe)) continue;
        File f{e.path(), e.last_write_time(fe), e.file_size(fe)};
        if (fe) continue;
        total += f.bytes;
        files.push_back(std::move(f));
    }
    if (total <= maxBytes_) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    for (const File& f : files) {
        if (total <= maxBytes_) break;
        // The entry just saved stays even if it is over the limit by itself.
        if (f.path == kept) continue;
        // Only a file really removed lowers the total; after a failed removal the next oldest is
        // tried.
        if (fs::remove(f.path, ec)) total -= f.bytes;
    }
}

}  // namespace platform
