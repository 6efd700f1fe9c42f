/*
 * Keeps finished runs in one SQLite table until a sender has dealt with them. A row waits while
 * its refused text is empty; not_before holds it back until a given Unix second, and seq keeps the
 * order of arrival. The constructor opens the file, or moves an unusable one away and tries once
 * more; if that fails too, db_ stays null and adding a run reports failure. Queries go through one
 * helper that prepares, binds, steps and finalizes.
 */
#include "platform/services/Outbox.hpp"

#include <cstdio>
#include <fstream>
#include <sqlite3.h>

#include "platform/core/Files.hpp"

namespace platform {

namespace fs = std::filesystem;

static constexpr int OUTBOX_VERSION = 1;

// Two digits per byte, so 16 bytes give 32 characters. It throws when the system source cannot be
// read, and add() then throws before it inserts anything.
std::string randomHex(std::size_t bytes) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    std::string raw(bytes, '\0');
    in.read(raw.data(), static_cast<std::streamsize>(bytes));
    if (!in) throw std::runtime_error("/dev/urandom cannot be read");
    static const char* HEX = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a signed byte of 0x80 or more would shift to a negative index.
    // 0xa7 gives HEX[10], HEX[7], or "a7".
    for (unsigned char c : raw) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

// A statement bound by `bind`, stepped once per row through `row`.
template <typename Bind, typename Row>
static bool run(sqlite3* db, const char* sql, Bind bind, Row row) {
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    bind(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    // Stepping ends on the first code that isn't a row; only SQLITE_DONE means the statement ran
    // to its end, so a lock or a disk error returns false even after some rows were handed over.
    return rc == SQLITE_DONE;
}

static std::string text(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    // The length comes from SQLite, not from a terminator, so a replay with zero bytes in it is
    // read back whole.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st, i)))
             : std::string();
}

Outbox::Outbox(fs::path file) : file_(std::move(file)) {
    if (open()) return;
    // SQLite usually hands back a handle even when opening fails, so it is closed before the file
    // is moved and before open() overwrites db_.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    std::string why;
    if (auto aside = setAside(file_, why))
        std::fprintf(stderr, "warning: %s is not an outbox this game can read; kept it as %s\n", file_.c_str(),
                     aside->c_str());
    else
        std::fprintf(stderr, "warning: %s is not an outbox this game can read (%s)\n", file_.c_str(), why.c_str());
    if (!open()) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        std::fprintf(stderr, "warning: %s cannot be created: runs go to the local board only\n", file_.c_str());
    }
}

Outbox::~Outbox() {
    if (db_) sqlite3_close(db_);
}

bool Outbox::open() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (auto st = fs::status(file_, ec); fs::exists(st) && !fs::is_regular_file(st)) return false;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return false;
    // Opening does not yet read the file. This first query does, so a file that is no database
    // leaves version at -1 and is turned down; a new one reads 0.
    int version = -1;
    run(
        db_, "PRAGMA user_version", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
    if (version < 0 || version > OUTBOX_VERSION) return false;
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // Table and version number are committed together, so a crash in between leaves version 0 and
    // the next start creates them again.
    if (version == 0 &&
        sqlite3_exec(
            db_,
            "BEGIN;"
            "CREATE TABLE IF NOT EXISTS outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL UNIQUE,"
            " replay BLOB NOT NULL, score INTEGER NOT NULL, tries INTEGER NOT NULL DEFAULT 0,"
            " not_before INTEGER NOT NULL DEFAULT 0, refused TEXT NOT NULL DEFAULT '');"
            "PRAGMA user_version=1;"
            "COMMIT;",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Naming the key column makes this fail when the table is missing or has another shape, even
    // if the version number fits.
    int rows = -1;
    bool ok = run(
        db_, "SELECT count(key) FROM outbox", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) { rows = sqlite3_column_int(st, 0); });
    return ok && rows >= 0;
}

bool Outbox::add(const std::string& replay, int64_t score, std::string& why) {
    std::string key = randomHex(16);
    bool ok = run(
        db_, "INSERT INTO outbox(key, replay, score) VALUES(?, ?, ?)",
        [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // Bound without a copy: the caller's replay outlives the statement, which run()
            // finalizes before it returns.
            sqlite3_bind_blob64(st, 2, replay.data(), replay.size(), SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, score);
        },
        [](sqlite3_stmt*) {});
    if (!ok) why = db_ ? sqlite3_errmsg(db_) : "the outbox is off";
    return ok;
}

// Columns are read by position, so each SELECT that uses this must list key, score, tries,
// not_before, refused in that order, with replay sixth when asked for.
static Outbox::Entry entry(sqlite3_stmt* st, bool withReplay) {
    Outbox::Entry e;
    e.key = text(st, 0);
    e.score = sqlite3_column_int64(st, 1);
    e.tries = sqlite3_column_int(st, 2);
    e.notBefore = sqlite3_column_int64(st, 3);
    e.refused = text(st, 4);
    if (withReplay) e.replay = text(st, 5);
    return e;
}

// Order is by arrival, not by due time: at now = 100, a first run held until 500 is passed over
// and a second one with 0 is returned.
std::optional<Outbox::Entry> Outbox::nextDue(int64_t now) const {
    std::optional<Entry> found;
    run(
        db_,
        "SELECT key, score, tries, not_before, refused, replay FROM outbox WHERE refused = '' AND not_before <= ?"
        " ORDER BY seq LIMIT 1",
        [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, now); }, [&](sqlite3_stmt* st) { found = entry(st, true); });
    return found;
}

std::optional<int64_t> Outbox::nextTime() const {
    std::optional<int64_t> t;
    run(
        db_, "SELECT min(not_before) FROM outbox WHERE refused = ''", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) {
            // min() over no rows still yields one row, holding NULL; without this check an empty
            // outbox would look due at time 0.
            if (sqlite3_column_type(st, 0) != SQLITE_NULL) t = sqlite3_column_int64(st, 0);
        });
    return t;
}

void Outbox::sent(const std::string& key) {
    run(
        db_, "DELETE FROM outbox WHERE key = ?",
        [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT); }, [](sqlite3_stmt*) {});
}

void Outbox::later(const std::string& key, int64_t notBefore) {
    run(
        db_, "UPDATE outbox SET tries = tries + 1, not_before = ? WHERE key = ?",
        [&](sqlite3_stmt* st) {
            sqlite3_bind_int64(st, 1, notBefore);
            sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        },
        [](sqlite3_stmt*) {});
}

void Outbox::refuse(const std::string& key, const std::string& reason) {
    // An empty reason would leave the row marked as waiting, and it would be sent again.
    std::string why = reason.empty() ? "refused" : reason;
    run(
        db_, "UPDATE outbox SET tries = tries + 1, refused = ? WHERE key = ?",
        [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, why.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        },
        [](sqlite3_stmt*) {});
}

void Outbox::dueNow() {
    sqlite3_exec(db_, "UPDATE outbox SET not_before = 0 WHERE refused = '' AND not_before > 0", nullptr, nullptr,
                 nullptr);
}

std::vector<Outbox::Entry> Outbox::list() const {
    std::vector<Entry> all;
    run(
        db_, "SELECT key, score, tries, not_before, refused FROM outbox ORDER BY seq", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) { all.push_back(entry(st, false)); });
    return all;
}

}  // namespace platform
