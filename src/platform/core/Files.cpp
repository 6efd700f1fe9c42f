/*
 * Reads, replaces and renames whole files through POSIX calls, reporting failure as a false or
 * empty result with the reason in `why`. Reading opens first and then checks the descriptor it
 * got. Writing picks a path by what the target is: pipes and character devices are written
 * directly, while a regular or missing file goes through a temp file that is renamed over the
 * link-resolved target. The order write, fsync, close, rename is what keeps a half-written file
 * from appearing under the real name.
 */
#include "platform/core/Files.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

bool readRegularFile(const fs::path& file, std::size_t maxBytes, std::string& text, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "is not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        why = "is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
        return false;
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // The file may grow after fstat, so the limit is checked again on what was really read. On
        // this failure `text` still holds the part read so far.
        if (text.size() > maxBytes) {
            ::close(fd);
            why = "is too large (more than " + std::to_string(maxBytes) + " bytes)";
            return false;
        }
    }
    ::close(fd);
    return true;
}

namespace {

std::string errnoText() { return std::strerror(errno); }

// Follows symlinks to the file they name, which may not exist yet: replacing
// the link itself would leave the linked file stale.
bool followLinks(fs::path& file, std::string& why) {
    // The bound ends a cycle of links. A relative target counts from the link's own folder:
    // `saves/a` pointing to `b` becomes `saves/b`.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return true;
        fs::path target = fs::read_symlink(file, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    why = "too many levels of symbolic links";
    return false;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One write may take only part of the text, so the pointer and the remaining count move by
        // what was accepted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A pipe or a terminal has no rename: written straight into, never waiting for a reader.
bool writeInPlace(const fs::path& file, const std::string& text, std::string& why) {
    int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = errno == ENXIO ? "a pipe with no reader" : errnoText();
        return false;
    }
    // Blocking from here on: a slow reader gets the whole text.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = writeAll(fd, text);
    if (!ok) why = errnoText();
    // Closing can report an error too; it is taken only when the writing succeeded, so the first
    // reason is kept.
    if (::close(fd) != 0 && ok) {
        why = errnoText();
        ok = false;
    }
    return ok;
}

std::atomic<unsigned> tempCount{0};

}  // namespace

bool writeFileAtomically(const fs::path& asked, const std::string& text, std::string& why) {
    // Asked of the path itself: /dev/stdout's link names a pipe no path reaches.
    struct stat st {};
    if (::stat(asked.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return writeInPlace(asked, text, why);
        why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        return false;
    }
    fs::path file = asked;
    if (!followLinks(file, why)) return false;
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the open below fails and
    // gives the reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Every writer has a temp name of its own: two at once never write into one file.
    fs::path tmp = file;
    // The process id separates processes and the counter separates calls within one, as in
    // `prefs.json.tmp.812.0`. Being in the target's folder keeps the rename within one directory.
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(tempCount++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = errnoText();
        return false;
    }
    auto fail = [&](bool open) {
        // The reason is taken first because close and unlink may change errno. Pass false once the
        // descriptor has been closed.
        why = errnoText();
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) return fail(true);
    if (::close(fd) != 0) return fail(false);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(false);
    // Syncing the folder makes the rename itself last through a crash. The content is already in
    // place, so a failure here does not fail the call.
    int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<fs::path> setAside(const fs::path& file, std::string& why) {
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        std::error_code ec;
        // Looks at the name itself without following it, so a dangling symlink also counts as
        // taken.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        why = std::strerror(errno);
        return std::nullopt;
    }
    why = "too many earlier copies";
    return std::nullopt;
}

}  // namespace platform
