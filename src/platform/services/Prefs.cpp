/*
 * Holds named 32-bit numbers in memory, backed by a small text file. The constructor loads the
 * file once; after that, reads come from the map and each real change rewrites the whole file
 * through a temporary one.
 */
#include "platform/services/Prefs.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

// Format: a header line, then "key value" lines; keys have no spaces.
static std::optional<std::map<std::string, int32_t>> parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != Prefs::HEADER) return std::nullopt;
    std::map<std::string, int32_t> values;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto space = line.find(' ');
        if (space == std::string::npos || space == 0) return std::nullopt;
        int32_t v = 0;
        const char* first = line.data() + space + 1;
        const char* last = line.data() + line.size();
        // The number must fill the rest of the line: "12x" stops early and 3000000000 overflows,
        // and either one rejects the whole file instead of loading part of it.
        auto [ptr, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
        values[line.substr(0, space)] = v;
    }
    return values;
}

Prefs::Prefs(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = in ? parse(ss.str()) : std::nullopt;
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    // Moved away so that the next save does not overwrite what was there. An empty file lands here
    // too, as it has no header.
    fs::path aside = file_;
    aside += ".unreadable";
    fs::rename(file_, aside, ec);
    std::fprintf(stderr, "warning: %s could not be read; moved it to %s and started from zeros\n",
                 file_.string().c_str(), aside.string().c_str());
}

int32_t Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Prefs::set(const std::string& key, int32_t value) {
    // Such a key would break the "key value" line and make the whole file unreadable at the next
    // start, so it is dropped silently.
    if (key.empty() || key.find_first_of(" \n\r\t") != std::string::npos) return;
    auto it = values_.find(key);
    // Saves a disk write when nothing changes. A missing key set to 0 is still stored, though
    // get() would return 0 either way.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void Prefs::save() const {
    if (file_.empty()) return;
    std::string text = std::string(HEADER) + "\n";
    for (auto& [k, v] : values_) text += k + " " + std::to_string(v) + "\n";
    if (!writeFileAtomically(file_, text))
        std::fprintf(stderr, "warning: could not write %s: %s\n", file_.string().c_str(), std::strerror(errno));
}

// On false, the old file still has its former content, since only the rename replaces it.
bool writeFileAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop moves on by what was taken and
        // repeats after a signal.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) return false;
    if (::rename(tmp.c_str(), file.c_str()) != 0) return false;
    // Syncing the folder makes the rename itself last; its result is not checked, as the new
    // content is already in place.
    int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform
