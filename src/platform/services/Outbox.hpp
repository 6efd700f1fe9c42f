#pragma once
// The runs waiting to reach the online board, in SQLite in the data folder:
// a run is written here before anything is sent, and leaves only when the
// server has taken it, so a crash, a kill or a night offline loses none.
// Each run keeps the key it was first sent with: a resend is never a second run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

class Outbox {
public:
    /// Opens (or creates) `file`; one this version cannot use is set aside
    /// (numbered) with a warning and a new one started.
    explicit Outbox(std::filesystem::path file);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    struct Entry {
        std::string key;  ///< 128 random bits, hex: the run's Idempotency-Key
        std::string replay;
        int64_t score = 0;
        int tries = 0;
        int64_t notBefore = 0;  ///< Unix seconds
        /// Why the server refused it for good ("" while it waits).
        std::string refused;
    };

    /// Stores a run; false, with `why`, when it could not be written.
    bool add(const std::string& replay, int64_t score, std::string& why);
    /// The oldest waiting run due at `now`, if any.
    std::optional<Entry> nextDue(int64_t now) const;
    /// When the next waiting run is due, if any waits.
    std::optional<int64_t> nextTime() const;
    /// The server took it: it leaves.
    void sent(const std::string& key);
    /// No answer, or a passing refusal: another try at `notBefore`.
    void later(const std::string& key, int64_t notBefore);
    /// Refused for good (a replay the server will never take): kept, never resent.
    void refuse(const std::string& key, const std::string& reason);
    /// Every run still here, oldest first, without its replay.
    std::vector<Entry> list() const;
    /// Makes every waiting run due now (the game started again, or the server is back).
    void dueNow();

    bool usable() const { return db_ != nullptr; }

private:
    bool open();
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

/// `bytes` random bytes from the system, as lowercase hex.
std::string randomHex(std::size_t bytes);

}  // namespace platform
