#pragma once
// Persistent 32-bit integers by key, one file in the player's data folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class Prefs {
public:
    /// Reads `file` if it exists. An unreadable file is moved aside (a warning
    /// on stderr names both paths) and the store starts empty; never throws.
    explicit Prefs(std::filesystem::path file);
    /// A store that lives in memory only (tests, --check).
    Prefs() = default;

    /// The value under `key`, or 0 when it was never written.
    int32_t get(const std::string& key) const;
    /// Stores and writes the whole file at once: temp file, fsync, rename,
    /// fsync of the folder. A failed write keeps the old file and warns.
    void set(const std::string& key, int32_t value);
    const std::map<std::string, int32_t>& all() const { return values_; }

    static constexpr const char* HEADER = "rotorstorm-prefs 1";

private:
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, int32_t> values_;
};

/// Writes `text` to `file` so that a crash leaves the old or the new content,
/// never a mix. False (with errno set) when it could not.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace platform
