#include "platform/services/LocalGamesService.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

// At most `chars` UTF-8 characters of `s`, never cutting one in half (the
// font would draw a broken one as nothing, or refuse the whole line).
static std::string utf8Prefix(const std::string& s, std::size_t chars) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < s.size() && n < chars; ++n)
        do ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
    return s.substr(0, at);
}

std::string LocalGamesService::defaultPlayerName(const std::string& override) {
    if (!override.empty()) return utf8Prefix(override, NAME_CHARS);
    if (const char* u = std::getenv("USER"); u && *u) return utf8Prefix(u, NAME_CHARS);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return utf8Prefix(pw->pw_name, NAME_CHARS);
    return "Pilot";
}

LocalGamesService::LocalGamesService(fs::path dbFile, std::string playerName)
    : file_(std::move(dbFile)), player_(std::move(playerName)) {
    if (open()) return;
    // Not a leaderboard we can use: keep it for the player, start a new one.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    std::error_code ec;
    fs::path aside = file_;
    aside += ".unreadable";
    fs::rename(file_, aside, ec);
    std::fprintf(stderr, "warning: %s is not a leaderboard this game can read; moved it to %s\n",
                 file_.string().c_str(), aside.string().c_str());
    if (!open()) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        std::fprintf(stderr, "warning: the leaderboard is off: %s cannot be created\n", file_.string().c_str());
    }
}

LocalGamesService::~LocalGamesService() {
    if (db_) sqlite3_close(db_);
}

static bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool LocalGamesService::open() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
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
              " day TEXT NOT NULL, seq INTEGER PRIMARY KEY AUTOINCREMENT);"
              "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, seq);"
              "PRAGMA user_version=1;"
              "COMMIT;"))
        return false;
    // Reading a row proves the file is sound, not just its header.
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM scores", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return ok && exec(db_, "PRAGMA quick_check");
}

void LocalGamesService::signIn(std::function<void(bool)> done) {
    signedIn_ = db_ != nullptr;
    done(signedIn_);
}

void LocalGamesService::reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    lastBoard_ = leaderboardId;
    bool ok = false;
    sqlite3_stmt* st = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "INSERT INTO scores(board, player, score, day) VALUES(?, ?, ?, date('now', 'localtime'))",
                                  -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, player_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, score);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    done(ok);
}

std::vector<LocalGamesService::Row> LocalGamesService::top(const std::string& leaderboardId, int limit) const {
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT player, score, day FROM scores WHERE board = ? ORDER BY score DESC, seq LIMIT ?",
                                   -1, &st, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows.push_back({text(0), sqlite3_column_int64(st, 1), text(2)});
    }
    sqlite3_finalize(st);
    return rows;
}

std::string LocalGamesService::latestBoard() const {
    std::string board;
    sqlite3_stmt* st = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT board FROM scores ORDER BY seq DESC LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0)) board = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return board;
}

std::optional<OverlayContent> LocalGamesService::overlay() const {
    if (!shown_) return std::nullopt;
    OverlayContent c;
    c.title = "LEADERBOARD";
    c.columns = {{0.07f, true}, {0.55f}, {0.72f, true}, {1.f, true}};
    // Opened before any report this run: the board last played.
    auto rows = top(lastBoard_.empty() ? latestBoard() : lastBoard_, SHOWN_ROWS);
    if (rows.empty()) {
        c.columns.clear();
        c.lines.push_back("No scores yet - go and fly!");
    }
    int rank = 1;
    for (auto& r : rows)
        c.lines.push_back(std::to_string(rank++) + ".\t" + utf8Prefix(r.player, SHOWN_NAME_CHARS) + "\t" +
                          std::to_string(r.score) + "\t" + r.date);
    return c;
}

}  // namespace platform
