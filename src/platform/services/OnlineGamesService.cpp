/*
 * Plays an online leaderboard on top of the local one: score reports go to local_, while replays
 * go through an outbox to the server. Callers on the game's side queue requests under mutex_ and
 * wake one thread, whose loop() takes the whole queue, releases the lock and does the HTTP work.
 * Results come back two ways: callbacks are parked until runFinishedCallbacks() runs them on its
 * caller's thread, and the board is swapped in whole for overlay() to copy. The token and the
 * player's name belong to the thread once it runs, so they are used without the lock. Quitting
 * adds one last, time-limited pass.
 */
#include "platform/services/OnlineGamesService.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Files.hpp"
#include "platform/services/HttpClient.hpp"
#include "platform/settings/PlayerName.hpp"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

static constexpr std::size_t MAX_PLAYER_FILE = 1u << 16;
// The limit is for each request, not for the whole last pass: a pass that sends four runs may take
// up to four times this. A send that gets no answer ends the outbox part of the pass.
static constexpr long QUITTING_SECONDS = 3;
static constexpr int TOP_ROWS = 10, AROUND = 1, OWN_RUNS = 8;

static int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// 2, 4, 8 ... seconds, capped, each spread by up to a quarter so that many
// games offline together do not all come back in the same second.
static int64_t backoff(int tries) {
    // The shift is held at 12, so a run that has failed very often cannot overflow it. Zero tries
    // give 2 seconds, three give 2 << 3 = 16, as far as MAX_BACKOFF allows.
    int64_t wait = std::min<int64_t>(OnlineGamesService::MAX_BACKOFF, int64_t{2} << std::min(tries, 12));
    static thread_local std::minstd_rand spread{std::random_device{}()};
    // For a wait of 16 the remainder is taken by 5, which adds 0 to 4 seconds; a wait of 2 gets
    // nothing added. The spread comes after the cap, so the result can pass MAX_BACKOFF by up to a
    // quarter.
    return wait + static_cast<int64_t>(spread() % static_cast<uint32_t>(wait / 4 + 1));
}

// The server's reason, or the status when its body says none.
static std::string reason(const HttpResponse& r) {
    // Status 0 stands for a request that got no answer, so the reason is the client's own error
    // text.
    if (r.status == 0) return r.error;
    json j = json::parse(r.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string()) return j["error"].get<std::string>();
    return "the server answered " + std::to_string(r.status);
}

// A body that is not JSON becomes null instead of an exception, and field() and entries() then
// fall back to their defaults.
static json parsed(const HttpResponse& r) {
    json j = json::parse(r.body, nullptr, false);
    return j.is_discarded() ? json() : j;
}

// Reads one value of a server answer or the player file without trusting its shape: a missing key
// or another type gives `otherwise`. Whole numbers must be written as such, so a score sent as
// 12.0 counts as missing.
template <typename T>
static T field(const json& j, const char* key, T otherwise) {
    // The key has to be looked for first: operator[] on a const json must not be given a key that
    // is not there.
    if (!j.is_object() || !j.contains(key)) return otherwise;
    const json& v = j[key];
    if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : otherwise;
    } else {
        return v.is_number_integer() ? v.get<T>() : otherwise;
    }
}

// One slash at the end of the server's address is dropped, so both spellings find the same entry
// in the player file. The paths after it are built from data_, not from the parameter already
// moved away, so data_ has to be declared before the members that use it.
OnlineGamesService::OnlineGamesService(std::string server, fs::path data, const std::string& playerName,
                                       std::shared_ptr<SaveProblems> problems)
    : server_(server.ends_with('/') ? server.substr(0, server.size() - 1) : std::move(server)), data_(std::move(data)),
      replayFolder_(data_ / "replays"), local_(data_ / "leaderboard.db", playerName, std::move(problems)),
      outbox_(data_ / OUTBOX_FILE), playerName_(boardPlayerName(playerName)) {
    loadPlayer();
    // The next start tries what the last one left at once.
    outbox_.dueNow();
    // Started last: what the constructor and loadPlayer() set needs no lock because the thread
    // does not exist yet.
    thread_ = std::thread([this] { loop(); });
}

OnlineGamesService::~OnlineGamesService() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the loop cannot check it, miss the change and then sleep
        // through the wake-up.
        stopping_ = true;
    }
    // Cuts short a request already under way. If that pass began before stopping_ was set, loop()
    // goes round once more for the final pass before join() returns.
    quitting_ = true;
    wake_.notify_all();
    thread_.join();
}

// Leaves the id at 0 and the token empty when there is no usable entry for this server;
// ensurePlayer() then makes a player at the first need. The file is one object with an entry for
// each server address.
void OnlineGamesService::loadPlayer() {
    std::string text, why;
    if (!fs::exists(data_ / PLAYER_FILE) || !readRegularFile(data_ / PLAYER_FILE, MAX_PLAYER_FILE, text, why)) return;
    json j = json::parse(text, nullptr, false);
    const json* mine = j.is_object() && j.contains(server_) ? &j[server_] : nullptr;
    if (!mine) return;
    playerId_ = field<int64_t>(*mine, "id", 0);
    token_ = field<std::string>(*mine, "token", "");
    // The token is pasted into the Authorization header line, so only hex digits are let through.
    // The id goes with it, as it means nothing without its token.
    if (token_.empty() || token_.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        std::fprintf(stderr, "warning: %s: the player for %s holds no usable token; a new player will be made\n",
                     (data_ / PLAYER_FILE).c_str(), server_.c_str());
        token_.clear();
        playerId_ = 0;
    }
}

// The token is the player's password: the file is the user's alone, from the
// moment it exists, and replaced whole so a crash never leaves half of it.
void OnlineGamesService::savePlayer() {
    fs::path file = data_ / PLAYER_FILE, tmp = data_ / (std::string(PLAYER_FILE) + ".tmp");
    std::string text, why;
    json j = json::object();
    // The old file is read again first so that the players of other servers in it survive the
    // rewrite.
    if (fs::exists(file) && readRegularFile(file, MAX_PLAYER_FILE, text, why)) {
        j = json::parse(text, nullptr, false);
        if (!j.is_object()) j = json::object();
    }
    j[server_] = {{"id", playerId_}, {"token", token_}};
    std::string out = j.dump(2) + "\n";
    std::error_code ec;
    fs::create_directories(data_, ec);
    // The mode given to open() counts only when the file is created, so fchmod() covers a .tmp
    // left by an earlier crash. O_NOFOLLOW makes the open fail if that name is a symbolic link.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
              ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // Only after a full write and an fsync does the new file take the old one's name; a short
    // write counts as a failure and leaves the old file in place.
    if (ok) fs::rename(tmp, file, ec);
    if (!ok || ec)
        std::fprintf(stderr, "warning: %s cannot be written: the online player lasts until the game exits\n",
                     file.c_str());
}

void OnlineGamesService::signIn(std::function<void(bool)> done) {
    // The local sign-in still has to happen, but its result is dropped: `done` hears only how the
    // online one went.
    local_.signIn([](bool) {});
    {
        std::lock_guard lock(mutex_);
        signIns_.push_back(std::move(done));
    }
    wake_.notify_all();
}

void OnlineGamesService::reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    local_.reportScore(score, leaderboardId, std::move(done));
}

void OnlineGamesService::showLeaderboard() {
    // The local board is asked for as well, so its tab has something to show when the player
    // switches to it.
    local_.showLeaderboard();
    shown_ = true;
    onlineTab_ = true;
    selected_ = 0;
    {
        std::lock_guard lock(mutex_);
        boardAsked_ = true;
    }
    wake_.notify_all();
}

void OnlineGamesService::setPlayerName(const std::string& name) {
    local_.setPlayerName(name);
    {
        std::lock_guard lock(mutex_);
        // There is one slot, not a queue: of two names given before the thread gets to them, only
        // the later is sent.
        renameTo_ = boardPlayerName(name);
    }
    wake_.notify_all();
}

void OnlineGamesService::submitRun(const std::string& replay, int64_t score) {
    std::string why;
    // The run is in the outbox before the thread is told, so the pass this wakes can find it. The
    // outbox is called here without mutex_ while the thread may be using it too.
    if (!outbox_.add(replay, score, why)) {
        std::fprintf(stderr, "warning: %s: a run was not kept for the online board: %s\n",
                     (data_ / OUTBOX_FILE).c_str(), why.c_str());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        outboxPoked_ = true;
    }
    wake_.notify_all();
}

// Only queues the request. `done` runs later in runFinishedCallbacks(), with the file and an empty
// reason, or with an empty path and the reason it failed.
void OnlineGamesService::download(int64_t runId, fs::path folder,
                                  std::function<void(const fs::path&, const std::string&)> done) {
    {
        std::lock_guard lock(mutex_);
        downloads_.push_back({runId, std::move(folder), std::move(done)});
    }
    wake_.notify_all();
}

void OnlineGamesService::finished(std::function<void()> callback) {
    std::lock_guard lock(finishedMutex_);
    finished_.push_back(std::move(callback));
}

void OnlineGamesService::runFinishedCallbacks() {
    local_.runFinishedCallbacks();
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(finishedMutex_);
        // The list is taken out under the lock and run outside it, so a callback may take its time
        // or lead to new callbacks without blocking the thread or itself.
        ready.swap(finished_);
    }
    for (auto& f : ready) f();
}

// Waits until nothing is asked for and the thread is between passes, then runs the callbacks. A
// run put off to a later try does not count as work, so being offline does not make this wait for
// the backoff. Requests made by those callbacks are not waited for.
void OnlineGamesService::settle() {
    local_.flush();
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] {
            return !busy_ && signIns_.empty() && !boardAsked_ && !outboxPoked_ && !renameTo_ && downloads_.empty();
        });
    }
    runFinishedCallbacks();
}

OnlineGamesService::Board OnlineGamesService::board() const {
    std::lock_guard lock(mutex_);
    return board_;
}

int64_t OnlineGamesService::playerId() const {
    std::lock_guard lock(mutex_);
    return playerId_;
}

// --- the thread ---

HttpResponse OnlineGamesService::send(HttpRequest request) {
    // The pass made while quitting has its own short limit instead of being cancelled.
    if (finalPass_)
        request.timeoutSeconds = std::min(request.timeoutSeconds, QUITTING_SECONDS);
    else
        request.cancel = &quitting_;
    // In the final pass quitting_ is already true, so a request that watched it would be ended at
    // once; that is why only earlier passes get the cancel flag.
    return httpSend(request);
}

// True when there is a token to send with, making a player on the server if needed. Callers can
// ask each time, since a token already held costs no request.
bool OnlineGamesService::ensurePlayer() {
    if (!token_.empty()) return true;
    // A name another player holds gets a short random tail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The first try uses the name as it is; the two after it cut the name to leave five
        // characters for the tail. playerName_ itself keeps the name the player chose.
        std::string name =
            attempt == 0 ? playerName_ : namePrefix(playerName_, PLAYER_NAME_CHARS - 5) + "-" + randomHex(2);
        // Not cut short by quitting: a player made on the server but never kept here would be lost.
        HttpResponse r = httpSend({"POST",
                                   url("/v1/players"),
                                   {"Content-Type: application/json"},
                                   json{{"name", name}}.dump(),
                                   1u << 16,
                                   finalPass_ ? QUITTING_SECONDS : 5});
        if (r.status == 409) continue;
        if (r.status != 201 && r.status != 200) {
            std::fprintf(stderr, "%s: no online player made: %s\n", server_.c_str(), reason(r).c_str());
            return false;
        }
        json j = parsed(r);
        std::string token = field<std::string>(j, "token", "");
        int64_t id = field<int64_t>(j, "id", 0);
        if (token.empty() || token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || id <= 0) {
            std::fprintf(stderr, "%s: the new player's answer holds no id and token\n", server_.c_str());
            return false;
        }
        {
            // playerId() reads the id from other threads, hence the lock; the token is read only
            // on this thread.
            std::lock_guard lock(mutex_);
            playerId_ = id;
        }
        token_ = token;
        savePlayer();
        return true;
    }
    return false;
}

// Tries one run and tells the outbox what became of it. True lets the pass go on to the next run,
// false ends it because the server cannot be reached or is in trouble.
bool OnlineGamesService::sendOne(const Outbox::Entry& e) {
    // Cut short by quitting: still due, for the quitting pass to send.
    auto cut = [this] { return quitting_ && !finalPass_; };
    if (!ensurePlayer()) {
        if (!cut()) outbox_.later(e.key, unixNow() + backoff(e.tries));
        return false;
    }
    // The entry's key goes along unchanged at each try, so a run resent after a lost answer can be
    // recognised as the same one.
    HttpResponse r = send(
        {"POST",
         url("/v1/runs"),
         {"Authorization: Bearer " + token_, "Idempotency-Key: " + e.key, "Content-Type: application/octet-stream"},
         e.replay});
    if (r.status >= 200 && r.status < 300) {
        outbox_.sent(e.key);
        return true;
    }
    // The replay itself is what the server will never take: kept, shown, not resent.
    if (r.status == 400 || r.status == 403 || r.status == 409 || r.status == 413) {
        outbox_.refuse(e.key, reason(r));
        return true;
    }
    // Ended by quitting, not by the server: putting it off here would move it past the final pass,
    // which takes only runs that are due.
    if (r.status == 0 && cut()) return false;
    int64_t wait = backoff(e.tries);
    // The server's own wait replaces the backoff, held between 1 second and MAX_BACKOFF. A wait of
    // 0 becomes 1, so the run is not due again in the same second.
    if (r.status == 429 && r.retryAfter >= 0) wait = std::min<int64_t>(std::max<int64_t>(r.retryAfter, 1), MAX_BACKOFF);
    outbox_.later(e.key, unixNow() + wait);
    std::fprintf(stderr, "%s: a run waits in the outbox (%s); next try in %llds\n", server_.c_str(), reason(r).c_str(),
                 static_cast<long long>(wait));
    // Any answer below 500, such as 429, puts off this run only and the next one is tried; a 503
    // or no answer ends the pass.
    return r.status != 0 && r.status < 500;
}

static std::vector<OnlineGamesService::Entry> entries(const json& j) {
    std::vector<OnlineGamesService::Entry> out;
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return out;
    // Fields that are missing or of the wrong type become 0 or empty, and the row stays. The date
    // is cut to ten characters, which leaves the day of an ISO date and time.
    for (const json& e : j["entries"])
        out.push_back({field<int>(e, "rank", 0), field<int64_t>(e, "playerId", 0), field<std::string>(e, "name", ""),
                       field<int64_t>(e, "score", 0), field<int64_t>(e, "runId", 0),
                       field<std::string>(e, "date", "").substr(0, 10)});
    return out;
}

// Builds a new board without holding the lock and swaps it in at the end, so the panel sees the
// old one or the new one and no mixture. Only a failed top list is shown as a problem; when the
// player's own rank or runs fail to load, those parts just stay empty.
void OnlineGamesService::fetchBoard() {
    Board b;
    b.waiting = outbox_.list();
    HttpResponse top = send({"GET", url("/v1/boards/game?period=all&limit=" + std::to_string(TOP_ROWS)), {}, ""});
    if (top.status != 200) {
        b.problem = reason(top);
    } else {
        b.fetched = true;
        b.top = entries(parsed(top));
        // Looking at the board does not make a player: without a token the requests about oneself
        // are left out.
        if (!token_.empty()) {
            std::vector<std::string> auth = {"Authorization: Bearer " + token_};
            HttpResponse me =
                send({"GET", url("/v1/boards/game/me?period=all&around=" + std::to_string(AROUND)), auth, ""});
            json mj = parsed(me);
            if (me.status == 200) {
                if (mj.contains("rank") && mj["rank"].is_number_integer()) b.rank = mj["rank"].get<int>();
                b.around = entries(mj);
            }
            HttpResponse runs = send({"GET", url("/v1/players/me/runs?limit=" + std::to_string(OWN_RUNS)), auth, ""});
            json rj = parsed(runs);
            if (runs.status == 200 && rj.contains("runs") && rj["runs"].is_array())
                for (const json& r : rj["runs"])
                    b.runs.push_back({field<int64_t>(r, "runId", 0), field<std::string>(r, "status", ""),
                                      field<std::string>(r, "reason", ""), field<int64_t>(r, "score", 0)});
        }
    }
    std::lock_guard lock(mutex_);
    board_ = std::move(b);
}

// Runs on the thread. A name the server turns down is not tried again; playerName_ keeps it for a
// player made later.
void OnlineGamesService::rename(const std::string& name) {
    playerName_ = name;
    if (token_.empty()) return;  // the player is made with this name
    HttpResponse r = send({"PUT",
                           url("/v1/players/me/name"),
                           {"Authorization: Bearer " + token_, "Content-Type: application/json"},
                           json{{"name", name}}.dump()});
    if (r.status != 200)
        std::fprintf(stderr, "%s: the online name stays as it was: %s\n", server_.c_str(), reason(r).c_str());
}

// Each round sleeps until there is work, takes all of it under the lock, does it unlocked and then
// publishes the next due time. Holding mutex_ over the requests would stall the game's calls for
// as long as the server takes.
void OnlineGamesService::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto asked = [this] {
            return !signIns_.empty() || boardAsked_ || outboxPoked_ || renameTo_ || !downloads_.empty();
        };
        if (!asked() && !stopping_) {
            // The one place settle() is woken: nothing is queued and the last pass has cleared
            // busy_.
            idle_.notify_all();
            if (nextDue_) {
                // The outbox's times are seconds of the wall clock, as unixNow() gives them, so
                // the wait uses system_clock as well.
                auto at = std::chrono::system_clock::time_point(std::chrono::seconds(*nextDue_));
                wake_.wait_until(lock, at, [&] { return stopping_ || asked(); });
                outboxPoked_ = true;  // the wait ran out: a run is due
            } else {
                wake_.wait(lock, [&] { return stopping_ || asked(); });
            }
        }
        // Set in the same hold of the lock that empties the queues; otherwise settle() could see
        // empty queues and return while their work is still being done.
        busy_ = true;
        auto signIns = std::move(signIns_);
        signIns_.clear();
        auto name = std::move(renameTo_);
        // A moved-from optional still holds a value, so without the reset renameTo_ would count as
        // asked for and the loop would never sleep.
        renameTo_.reset();
        auto downloads = std::move(downloads_);
        downloads_.clear();
        bool board = boardAsked_, outbox = outboxPoked_ || stopping_;
        boardAsked_ = outboxPoked_ = false;
        // Copied under the lock: if the game quits during this pass, the copy stays false and
        // another round follows as the final one.
        bool stopping = stopping_;
        finalPass_ = stopping;
        lock.unlock();

        // Before the sign-ins and the outbox, so a player made in this pass already gets the new
        // name.
        if (name) rename(*name);
        for (auto& done : signIns) {
            bool ok = ensurePlayer();
            if (ok) {
                HttpResponse r = send({"POST", url("/v1/sign-in"), {"Authorization: Bearer " + token_}, ""});
                ok = r.status == 200;
                if (!ok) std::fprintf(stderr, "%s: sign-in refused: %s\n", server_.c_str(), reason(r).c_str());
            }
            // Back online: what waited goes now.
            if (ok) outbox_.dueNow();
            outbox = outbox || ok;
            finished([done, ok] {
                if (done) done(ok);
            });
        }
        if (outbox) {
            // Oldest first; one unanswered send ends the pass, the rest wait their turn.
            // Quitting waits for a slow server only a few seconds: what is not sent waits in the outbox.
            while (auto e = outbox_.nextDue(unixNow()))
                if (!sendOne(*e)) break;
        }
        for (auto& d : downloads) {
            HttpResponse r = send({"GET", url("/v1/runs/" + std::to_string(d.runId) + "/replay"), {}, "", 64u << 20});
            // Named after the run, so downloading the same run again writes to the same file.
            fs::path file = d.folder / ("online-" + std::to_string(d.runId) + ".rsreplay");
            std::string why;
            std::error_code ec;
            fs::create_directories(d.folder, ec);
            if (r.status != 200)
                why = reason(r);
            else if (std::string cannot; !writeFileAtomically(file, r.body, cannot))
                why = file.string() + ": " + cannot;
            finished([done = d.done, file = why.empty() ? file : fs::path(), why] {
                if (done) done(file, why);
            });
        }
        // Last, so the board takes in the name, player and runs sent in this same pass.
        if (board) fetchBoard();
        // Read here, not under the lock: the panel never waits on the outbox's file.
        std::optional<int64_t> next = outbox_.nextTime();

        lock.lock();
        nextDue_ = next;
        busy_ = false;
        if (stopping) return;
    }
}

// --- the panel ---

void OnlineGamesService::closeOverlay() {
    shown_ = false;
    local_.closeOverlay();
}

// The players around you show when you have a rank and are not among the top.
static bool showsAround(const OnlineGamesService::Board& b, int64_t me) {
    return b.rank && !b.around.empty() &&
           std::none_of(b.top.begin(), b.top.end(),
                        [&](const OnlineGamesService::Entry& e) { return e.playerId == me; });
}

// The rows with a run to watch, in the order they are shown.
static std::vector<const OnlineGamesService::Entry*> watchable(const OnlineGamesService::Board& b, int64_t me) {
    // The pointers lead into `b`, so the board has to outlive the list; callers keep a copy of
    // their own for that.
    std::vector<const OnlineGamesService::Entry*> rows;
    for (auto* list : {&b.top, &b.around}) {
        if (list == &b.around && !showsAround(b, me)) break;
        for (const auto& e : *list)
            if (e.runId > 0) rows.push_back(&e);
    }
    return rows;
}

// True when the panel used the key. On the online tab, any key that is not an arrow downloads the
// chosen run's replay.
bool OnlineGamesService::overlayKey(OverlayKey key) {
    if (!shown_) return false;
    if (key == OverlayKey::Left || key == OverlayKey::Right) {
        onlineTab_ = !onlineTab_;
        return true;
    }
    if (!onlineTab_) return false;
    Board b = board();
    auto rows = watchable(b, playerId());
    if (key == OverlayKey::Up || key == OverlayKey::Down) {
        if (rows.empty()) return true;
        int n = static_cast<int>(rows.size());
        // Wraps at both ends: with 5 rows, Up from 0 gives (0 + 4) % 5 = 4 and Down from 4 gives 5
        // % 5 = 0.
        selected_ = (selected_ + (key == OverlayKey::Down ? 1 : n - 1)) % n;
        return true;
    }
    if (rows.empty()) return false;
    // A board fetched since the last key may be shorter: with selected_ at 9 and 4 rows left, row
    // 3 is taken. overlay() holds the index the same way, so the marked row is the one downloaded.
    const Entry& e = *rows[std::min<std::size_t>(selected_, rows.size() - 1)];
    // Copied into the callback, which runs in a later frame and so needs nothing from this call or
    // its copy of the board.
    auto tell = tell_;
    download(e.runId, replayFolder_, [tell](const fs::path& file, const std::string& why) {
        if (tell)
            tell(why.empty() ? "Saved " + file.filename().string() + ": watch it with --replay"
                             : "Not downloaded: " + why);
    });
    return true;
}

std::optional<OverlayContent> OnlineGamesService::overlay() const {
    if (!shown_) return std::nullopt;
    static const std::string HINT = "Left/Right: tab";
    if (!onlineTab_) {
        std::optional<OverlayContent> c = local_.overlay();
        if (c) c->lines.insert(c->lines.begin(), "ONLINE   [LOCAL]      " + HINT);
        return c;
    }
    Board b = board();
    OverlayContent c;
    c.title = "LEADERBOARD";
    c.lines.push_back("[ONLINE]   LOCAL      " + HINT + "   Enter: download");
    c.columns = {{0.10f, true}, {0.55f}, {0.72f, true}, {1.f, true}};
    // Neither a board nor a problem means that the first fetch has not come back yet.
    if (!b.fetched)
        c.lines.push_back(b.problem.empty() ? "Fetching the board..." : "Offline: " + b.problem.substr(0, 40));
    c.dense = true;
    // One line for the player: rank and the runs not on the board (yet).
    int waiting = 0, pending = 0, rejected = 0;
    std::string why;
    for (const Outbox::Entry& w : b.waiting) {
        // A refused run stays in the outbox with its reason, so it counts as rejected and not as
        // waiting.
        if (!w.refused.empty()) {
            ++rejected;
            why = w.refused;
        } else {
            ++waiting;
        }
    }
    for (const RunState& r : b.runs) {
        if (r.status == "pending") ++pending;
        if (r.status == "rejected") {
            // There is room for one reason: a refusal from the outbox comes first, else the first
            // one the server gives. One refused run and two rejected by the server show as 3
            // rejected, with the outbox's reason.
            if (rejected++ == 0 || why.empty()) why = r.reason;
        }
    }
    // With rank 12, two runs waiting and one pending, the line reads "You: #12   2 waiting to send
    // 1 being verified".
    std::string you = b.rank ? "You: #" + std::to_string(*b.rank) : b.fetched ? "You: not on the board yet" : "You:";
    if (waiting) you += "   " + std::to_string(waiting) + " waiting to send";
    if (pending) you += "   " + std::to_string(pending) + " being verified";
    if (rejected) you += "   " + std::to_string(rejected) + " rejected (" + why.substr(0, 30) + ")";
    c.lines.push_back(you);
    int64_t me = playerId();
    auto rows = watchable(b, me);
    const Entry* chosen = rows.empty() ? nullptr : rows[std::min<std::size_t>(selected_, rows.size() - 1)];
    auto add = [&](const Entry& e) {
        // Compares addresses, not ranks or ids: `chosen` points into the same `b` the rows are
        // drawn from, so `add` has to be given those entries and not copies.
        std::string mark = std::string(&e == chosen ? ">" : "") + (e.playerId == me ? "*" : "");
        c.cells.push_back(
            {mark + std::to_string(e.rank) + ".", boardPlayerName(e.name), std::to_string(e.score), e.date});
    };
    if (b.fetched && b.top.empty()) c.lines.push_back("No verified runs yet - go and fly!");
    for (const Entry& e : b.top) add(e);
    // The players around you, when you are not among the top already.
    if (showsAround(b, me)) {
        // The gap is a row of cells only; it is not among the watchable rows, so the selection
        // skips it.
        c.cells.push_back({"", "...", "", ""});
        for (const Entry& e : b.around) add(e);
    }
    if (c.cells.empty()) c.columns.clear();
    return c;
}

}  // namespace platform
