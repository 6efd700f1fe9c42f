#include "platform/services/LeaderboardStore.hpp"

#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <thread>

#include "platform/core/Files.hpp"
#include "platform/settings/PlayerName.hpp"

namespace platform {

namespace fs = std::filesystem;

LeaderboardStore::LeaderboardStore(fs::path file, const std::string& playerName, std::shared_ptr<SaveProblems> problems)
    : file_(std::move(file)), player_(boardPlayerName(playerName)),
      problems_(problems ? std::move(problems) : std::make_shared<SaveProblems>()) {
    if (open()) return;
    if (!isBusy()) {
        replaceUnusable();
        return;
    }
    // Another program holds the file (a database browser, a second copy of
    // the game): it is not damaged, so it stays; scores wait until it is free.
    closeDb();
    openLater_ = true;
    std::fprintf(stderr, "warning: %s is busy (another program holds it); scores wait until it is free\n",
                 file_.c_str());
}

LeaderboardStore::~LeaderboardStore() {
    if (db_) sqlite3_close(db_);
}

void LeaderboardStore::giveUpSoon() {
    // One deadline for every score still waiting, not one each.
    givingUpAt_ =
        (std::chrono::steady_clock::now() + std::chrono::milliseconds(LAST_WAIT_MS)).time_since_epoch().count();
}

bool LeaderboardStore::isBusy() const {
    if (!db_) return false;
    int code = sqlite3_errcode(db_);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void LeaderboardStore::closeDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void LeaderboardStore::replaceUnusable() {
    // Not a leaderboard we can use: keep it for the player, start a new one.
    closeDb();
    std::string why;
    if (auto aside = setAside(file_, why)) {
        std::fprintf(stderr, "warning: %s is not a leaderboard this game can read; kept it as %s\n", file_.c_str(),
                     aside->c_str());
    } else {
        std::fprintf(stderr, "warning: %s is not a leaderboard this game can read, and could not be moved aside (%s)\n",
                     file_.c_str(), why.c_str());
        problems_->failed(file_, "the leaderboard is off: " + why);
        return;
    }
    if (!open()) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        problems_->failed(file_, "the leaderboard is off: " + file_.filename().string() + " cannot be created");
    }
}

static bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

using Columns = std::vector<std::pair<std::string, std::string>>;
// The columns of each version, in order, with their declared types.
static const Columns V1_COLUMNS = {
    {"board", "TEXT"}, {"player", "TEXT"}, {"score", "INTEGER"}, {"day", "TEXT"}, {"seq", "INTEGER"}};
static const Columns V2_COLUMNS = [] {
    Columns c = V1_COLUMNS;
    c.emplace_back("stages", "INTEGER");
    return c;
}();

static bool hasColumns(sqlite3* db, const Columns& wanted) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info('scores')", -1, &st, nullptr) != SQLITE_OK)
        return false;
    std::vector<std::pair<std::string, std::string>> found;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        found.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(st);
    return found == wanted;
}

// Nothing but the table, its index and SQLite's own counter.
static bool onlyOurObjects(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db, "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('scores', 'scores_rank', 'sqlite_sequence')", -1,
            &st, nullptr) != SQLITE_OK)
        return false;
    bool only = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
    sqlite3_finalize(st);
    return only;
}

// quick_check reports damage as rows of text, not as an error: only "ok" is sound.
static bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool sound = sqlite3_step(st) == SQLITE_ROW;
    if (sound) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        sound = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
    }
    sqlite3_finalize(st);
    return sound;
}

bool LeaderboardStore::open() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // SQLite would read a FIFO or a device as if it were a file, and wait on it.
    if (auto st = fs::symlink_status(file_, ec); fs::exists(st) && !fs::is_regular_file(fs::status(file_, ec)))
        return false;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, BUSY_WAIT_MS);
    // SQLite opens a write-protected file, or one whose header asks for a newer
    // writer, for reading only: every score would be refused.
    if (sqlite3_db_readonly(db_, "main") == 1) return false;
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) != SQLITE_OK) return false;
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version < 0 || version > SCHEMA_VERSION) return false;
    if (!exec(db_, "PRAGMA synchronous=FULL")) return false;
    if (version == 0 &&
        !exec(db_,
              "BEGIN;"
              "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
              " day TEXT NOT NULL, seq INTEGER PRIMARY KEY AUTOINCREMENT, stages INTEGER NOT NULL DEFAULT 0);"
              "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, seq);"
              "PRAGMA user_version=2;"
              "COMMIT;"))
        return false;
    // A board of the first version has every row but the stages each run reached.
    if (version == 1 && (!hasColumns(db_, V1_COLUMNS) || !onlyOurObjects(db_) ||
                         !exec(db_,
                               "BEGIN;"
                               "ALTER TABLE scores ADD COLUMN stages INTEGER NOT NULL DEFAULT 0;"
                               "PRAGMA user_version=2;"
                               "COMMIT;")))
        return false;
    // A table of another layout, or a trigger, would take no insert: every later score lost.
    if (!hasColumns(db_, V2_COLUMNS) || !onlyOurObjects(db_)) return false;
    // Reading a row proves the file is sound, not just its header.
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM scores", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ok && passesQuickCheck(db_);
}

void LeaderboardStore::stageBegun(bool firstOfRun) {
    // A stage started on its own (a later stage from the command line) begins a run too.
    if (firstOfRun || !inRun_) {
        inRun_ = true;
        runStages_ = 0;
        runRows_.clear();
    }
    ++runStages_;
}

bool LeaderboardStore::keep(int64_t score, const std::string& board) {
    std::string why = storeWhenFree(score, board);
    if (!why.empty()) problems_->failed(file_, "a score was not kept: " + why);
    return why.empty();
}

int64_t LeaderboardStore::runRow(const std::string& board) const {
    for (const auto& [b, row] : runRows_)
        if (b == board) return row;
    return 0;
}

std::string LeaderboardStore::storeWhenFree(int64_t score, const std::string& board) {
    // Busy is not damage: the score waits and is tried again, and only a
    // holder that outlasts the game's own end costs it.
    bool told = false;
    for (;;) {
        int code = SQLITE_OK;
        std::string why = store(score, board, code);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) return why;
        if (!told) {
            std::fprintf(stderr, "warning: %s is busy (another program holds it); the score %lld waits\n",
                         file_.c_str(), static_cast<long long>(score));
            told = true;
        }
        if (std::chrono::steady_clock::now().time_since_epoch().count() >= givingUpAt_)
            return why + " until the game ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(BUSY_WAIT_MS));
    }
}

std::string LeaderboardStore::store(int64_t score, const std::string& board, int& code) {
    // A run that has not scored has no row; a report of nothing raises nothing.
    if (inRun_ && score <= 0 && runRow(board) == 0) return "";
    if (openLater_) {
        std::lock_guard lock(dbMutex_);
        if (!open()) {
            if (isBusy()) {
                code = sqlite3_errcode(db_);
                std::string why = sqlite3_errmsg(db_);
                closeDb();
                return why;
            }
            replaceUnusable();
        }
        openLater_ = false;
    }
    std::string why = storeOnce(score, board, code);
    // A header that forbids writing counts as damage too: the file can never take a score.
    if (why.empty() || (code != SQLITE_CORRUPT && code != SQLITE_NOTADB && code != SQLITE_READONLY)) return why;
    // Some damage passes every check at open and shows only when a page is
    // written: keep the file for the player and go on in a new one.
    {
        std::lock_guard lock(dbMutex_);
        replaceUnusable();
    }
    runRows_.clear();
    return storeOnce(score, board, code);
}

std::string LeaderboardStore::storeOnce(int64_t score, const std::string& board, int& code) {
    if (!db_) return "the leaderboard is off";
    auto failed = [this, &code] {
        code = sqlite3_errcode(db_);  // before the rollback resets it
        std::string why = sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        return why;
    };
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        code = sqlite3_errcode(db_);
        return sqlite3_errmsg(db_);
    }
    sqlite3_stmt* st = nullptr;
    int64_t row = inRun_ ? runRow(board) : 0;
    if (row != 0) {
        // The run's row: a score never goes down within a run, but reports may come late.
        if (sqlite3_prepare_v2(db_, "UPDATE scores SET score = max(score, ?), stages = max(stages, ?) WHERE seq = ?",
                               -1, &st, nullptr) != SQLITE_OK)
            return failed();
        sqlite3_bind_int64(st, 1, score);
        sqlite3_bind_int(st, 2, runStages_);
        sqlite3_bind_int64(st, 3, row);
    } else {
        if (sqlite3_prepare_v2(
                db_,
                "INSERT INTO scores(board, player, score, day, stages) VALUES(?, ?, ?, date('now', 'localtime'), ?)",
                -1, &st, nullptr) != SQLITE_OK)
            return failed();
        sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, player_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, score);
        sqlite3_bind_int(st, 4, runStages_);
    }
    bool stored = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!stored) return failed();
    if (row == 0) row = sqlite3_last_insert_rowid(db_);
    if (insideInsert_) insideInsert_();
    if (!exec(db_, "COMMIT")) return failed();
    // Before any run, each score is a run of its own: the name goes on the last.
    if (!inRun_) runRows_.clear();
    if (runRow(board) == 0) runRows_.emplace_back(board, row);
    return "";
}

void LeaderboardStore::rename(const std::string& givenName) {
    std::string name = boardPlayerName(givenName);
    player_ = name;
    if (!db_ || runRows_.empty()) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "UPDATE scores SET player = ? WHERE seq = ?", -1, &st, nullptr) != SQLITE_OK) return;
    for (const auto& [board, row] : runRows_) {
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, row);
        if (sqlite3_step(st) != SQLITE_DONE)
            problems_->failed(file_, std::string("a name was not kept: ") + sqlite3_errmsg(db_));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

std::vector<LeaderboardStore::Row> LeaderboardStore::top(const std::string& board, int limit) const {
    std::vector<Row> rows;
    std::lock_guard lock(dbMutex_);
    sqlite3_stmt* st = nullptr;
    if (!db_ ||
        sqlite3_prepare_v2(
            db_, "SELECT player, score, day, stages FROM scores WHERE board = ? ORDER BY score DESC, seq LIMIT ?", -1,
            &st, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows.push_back({text(0), sqlite3_column_int64(st, 1), text(2), sqlite3_column_int(st, 3)});
    }
    sqlite3_finalize(st);
    return rows;
}

std::string LeaderboardStore::latestBoard() const {
    std::string board;
    std::lock_guard lock(dbMutex_);
    sqlite3_stmt* st = nullptr;
    if (db_ &&
        sqlite3_prepare_v2(db_, "SELECT board FROM scores ORDER BY seq DESC LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0)) board = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return board;
}

}  // namespace platform
