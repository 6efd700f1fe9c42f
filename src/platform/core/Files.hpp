#pragma once
// Reading and replacing files the game does not trust: only regular files are
// read (a FIFO or a device at a data path would hang or flood the start), and
// a replaced file is either the old one or the new one, never a mix.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// Reads `file` whole into `text` when it is a regular file of at most
/// `maxBytes`; otherwise false with `why` ("cannot be read: ...", "is not a
/// regular file", ...). Never blocks on a FIFO.
bool readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& why);

/// Writes `text` to `file` through a temp file of a name no other writer
/// uses, fsync and rename, so that a crash leaves the old or the new content.
/// A symlink is written through to its target, which stays a link's target; a
/// FIFO or character device (`/dev/stdout`) is written in place; a folder, a
/// socket or a block device is refused. False with `why` ("No space left on
/// device", "is a folder", ...) when it could not; a temp file is then gone too.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& why);

/// Renames `file` to the first free `<file>.unreadable`, `<file>.unreadable.2`,
/// ... so no earlier copy is overwritten. The new path, or nothing (with
/// `why`) when the rename failed.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, std::string& why);

}  // namespace platform
