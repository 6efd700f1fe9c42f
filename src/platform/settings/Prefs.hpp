#pragma once
// Persistent 32-bit integers by key, one file in the player's data folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/settings/SaveProblems.hpp"
#include "platform/settings/WriterThread.hpp"

namespace platform {

class Prefs {
public:
    /// Reads `file` if it exists. A line that cannot be read costs only its
    /// key; a file that is not whole or not readable at all is moved aside
    /// first (numbered, never over an earlier copy), with a warning naming
    /// both paths. Never throws. Failed writes are told through `problems`.
    explicit Prefs(std::filesystem::path file, std::shared_ptr<SaveProblems> problems = nullptr);
    /// A store that lives in memory only (tests, --check).
    Prefs() = default;
    /// Waits for the last write.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The value under `key`, or 0 when it was never written.
    int32_t get(const std::string& key) const;
    /// Stores `value` and has the file rewritten on the writer thread (temp
    /// file, fsync, rename, fsync of the folder); a crash leaves the old or the
    /// new file. Keys this store never set keep what other processes wrote. Keys are plain words: one with a space or control
    /// character is refused.
    void set(const std::string& key, int32_t value);
    /// Stores `value` under `key` when it is higher than what is there. The
    /// file keeps the highest value any process gave the key: each write
    /// re-reads the file under a lock and merges, so a second copy of the game
    /// on the same folder never lowers it.
    void raise(const std::string& key, int32_t value);
    const std::map<std::string, int32_t>& all() const { return values_; }
    /// A line of text under `key` (the player's name), or nothing when never
    /// written. Written as `key "text"`; control characters are dropped.
    std::optional<std::string> text(const std::string& key) const;
    void setText(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& allTexts() const { return texts_; }
    /// Returns once the file holds every value set so far (or its write failed).
    void flush();

    /// First line of the file; version 1 files had no end line.
    static constexpr const char* HEADER = "rotorstorm-prefs 2";
    static constexpr const char* OLD_HEADER = "rotorstorm-prefs 1";
    /// Last line: "end N" with N the number of values, so a cut file shows.
    static constexpr const char* END = "end";

private:
    void save();
    std::filesystem::path file_;
    std::map<std::string, int32_t> values_;
    std::map<std::string, std::string> texts_;
    std::set<std::string> changed_;  // set here: these override the file when merging
    std::set<std::string> rising_;   // raised here: the higher of the two wins
    std::shared_ptr<SaveProblems> problems_;
    WriterThread writer_;  // last: it runs its queued writes before the rest goes
};

}  // namespace platform
