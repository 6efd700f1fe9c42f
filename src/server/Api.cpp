/*
 * Serves the HTTP API: a request passes the checks on body length and address rate, then a wrapped
 * handler that signs the player in where needed, checks the parameters and runs prepared
 * statements. Helpers throw Refusal to stop early, and wrap() turns that or a DbError into a JSON
 * error. Worker threads hold a database connection each but share one Api object with its two rate
 * limiters. serveApi() tries the database, binds the port, blocks the stop signals and only then
 * starts threads, an order the shutdown depends on.
 */
#include "server/Api.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <pthread.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/input/Replay.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/settings/PlayerName.hpp"
#include "server/Db.hpp"
#include "server/RateLimiter.hpp"
#include "server/Schema.hpp"
#include "server/Tokens.hpp"

namespace server {
namespace {

using nlohmann::json;

// A request answered early with an error.
struct Refusal {
    int status;
    std::string reason;
    // Goes out as the Retry-After header, in seconds; 0 sends no header.
    int retryAfter = 0;
};

struct Player {
    long long id;
    std::string name;
};

// Each worker thread keeps one connection, made on its first request and
// made again when it drops.
thread_local std::unique_ptr<Db> connection;

// Gives the calling thread's connection, opening one if needed. A failure to connect or prepare
// throws DbError and leaves the slot empty, so the thread's next request tries again.
Db& db(const std::string& conninfo) {
    if (!connection || !connection->ok()) {
        connection.reset();
        auto fresh = std::make_unique<Db>(conninfo);
        // Prepared statements belong to one database session, so a new connection needs them all
        // again. The slot is filled only after this succeeds; otherwise later requests would find
        // a live connection without its statements.
        prepareStatements(*fresh);
        connection = std::move(fresh);
    }
    return *connection;
}

void reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Invalid UTF-8 is replaced, because dump() throws on it by default.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& res, const Refusal& r) {
    if (r.retryAfter > 0) res.set_header("Retry-After", std::to_string(r.retryAfter));
    reply(res, r.status, {{"error", r.reason}});
}

// Keeps SQL NULL apart from a value: libpq reads NULL as an empty string, which integer() would
// turn into 0.
json nullable(const Rows& rows, int row, int col, bool integer) {
    if (rows.null(row, col)) return nullptr;
    return integer ? json(rows.integer(row, col)) : json(rows.get(row, col));
}

// A runs row as "run" and "player_runs" select it.
json runJson(const Rows& r, int i) {
    std::string status = r.get(i, 2);
    return {{"runId", r.integer(i, 0)},  {"playerId", r.integer(i, 1)},      {"status", status},
            {"reason", r.get(i, 3)},     {"score", nullable(r, i, 4, true)}, {"stages", nullable(r, i, 5, true)},
            {"frames", r.integer(i, 6)}, {"submitted", r.get(i, 7)},         {"verified", nullable(r, i, 8, false)}};
}

// A board row: player_id, name, score, stages, run_id, date.
json entryJson(const Rows& r, int i, long long rank) {
    return {{"rank", rank},
            {"playerId", r.integer(i, 0)},
            {"name", r.get(i, 1)},
            {"score", r.integer(i, 2)},
            {"stages", r.integer(i, 3)},
            {"runId", r.integer(i, 4)},
            {"date", r.get(i, 5)}};
}

// A whole number within [lo, hi] from a query parameter, or `fallback` when absent.
long long boundedParam(const httplib::Request& req, const char* name, long long fallback, long long lo, long long hi) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number. "12a" stops early at the "a", "" and "+5" do not parse,
    // and a value too big for long long sets ec; all get the same 400 as one outside the range.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        throw Refusal{400, std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi)};
    return v;
}

// Ids start at 1 here, so 0 and negative numbers are refused before the database is asked.
long long idFromPath(const std::string& text, const char* what) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0)
        throw Refusal{400, std::string(what) + " must be a positive whole number"};
    return v;
}

// The "name" of a JSON body, cleaned as the local board cleans names.
std::string nameFromBody(const httplib::Request& req) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // falls under the next check.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) throw Refusal{400, "the body must be a JSON object"};
    auto it = body.find("name");
    if (it == body.end() || !it->is_string()) throw Refusal{400, "\"name\" must be a string"};
    const std::string& raw = it->get_ref<const std::string&>();
    // Counts bytes, not characters, and comes before the cleaning so that an overlong name is
    // refused rather than shortened.
    if (raw.size() > MAX_NAME_BYTES)
        throw Refusal{
            413, "\"name\" is " + std::to_string(raw.size()) + " bytes; at most " + std::to_string(MAX_NAME_BYTES)};
    return platform::boardPlayerName(raw);
}

// Holds the routes and what they share. The handlers capture this, so the object must outlive the
// serving of the httplib::Server it is registered with.
class Api {
public:
    explicit Api(const ApiOptions& o)
        : o_(o), byAddress_(o.addressPerMinute), byPlayer_(o.playerPerMinute), adminHash_(sha256(o.adminToken)) {}

    void routes(httplib::Server& s) {
        s.Get("/v1/health", wrap([this](const httplib::Request&, httplib::Response& res) {
                  reply(res, 200, {{"ok", true}, {"version", o_.version}});
              }));
        s.Post("/v1/players", wrap([this](const httplib::Request& req, httplib::Response& res) {
                   std::string name = nameFromBody(req);
                   std::string token = newToken();
                   // The database is given only the token's hash. The token itself goes out in
                   // this one reply, and signedIn() later hashes what the client sends and looks
                   // that up.
                   Rows r = conn().run("create_player", {text(name), Param::bytes(sha256(token))});
                   reply(res, 201, {{"id", r.integer(0, 0)}, {"name", name}, {"token", token}});
               }));
        s.Post("/v1/sign-in", wrap([this](const httplib::Request& req, httplib::Response& res) {
                   Player p = signedIn(req);
                   reply(res, 200, {{"id", p.id}, {"name", p.name}});
               }));
        s.Put("/v1/players/me/name", wrap([this](const httplib::Request& req, httplib::Response& res) {
                  Player p = signedIn(req);
                  // Renames draw on the same per-player allowance as run submissions; sign-in and
                  // reading do not.
                  limitPlayer(p);
                  std::string name = nameFromBody(req);
                  conn().run("rename_player", {number(p.id), text(name)});
                  reply(res, 200, {{"id", p.id}, {"name", name}});
              }));
        s.Post("/v1/runs", wrap([this](const httplib::Request& req, httplib::Response& res) { submit(req, res); }));
        s.Get(R"(/v1/runs/([^/]+))", wrap([this](const httplib::Request& req, httplib::Response& res) {
                  Rows r = conn().run("run", {number(idFromPath(req.matches[1], "the run id"))});
                  if (r.size() == 0) throw Refusal{404, "no such run"};
                  reply(res, 200, runJson(r, 0));
              }));
        s.Get(R"(/v1/runs/([^/]+)/replay)", wrap([this](const httplib::Request& req, httplib::Response& res) {
                  // Asked for in binary, so the replay's bytes come back as they are, with no text
                  // encoding to undo.
                  Rows r = conn().run("run_replay", {number(idFromPath(req.matches[1], "the run id"))}, true);
                  if (r.size() == 0) throw Refusal{404, "no verified run with that id"};
                  res.status = 200;
                  res.set_content(r.get(0, 0), "application/octet-stream");
              }));
        s.Get("/v1/players/me/runs", wrap([this](const httplib::Request& req, httplib::Response& res) {
                  Player p = signedIn(req);
                  long long limit = boundedParam(req, "limit", 20, 1, 100);
                  Rows r = conn().run("player_runs", {number(p.id), number(limit)});
                  json runs = json::array();
                  for (int i = 0; i < r.size(); ++i) runs.push_back(runJson(r, i));
                  reply(res, 200, {{"runs", runs}});
              }));
        s.Get(R"(/v1/boards/([^/]+))",
              wrap([this](const httplib::Request& req, httplib::Response& res) { top(req, res); }));
        s.Get(R"(/v1/boards/([^/]+)/me)",
              wrap([this](const httplib::Request& req, httplib::Response& res) { around(req, res); }));
        s.Delete(R"(/v1/admin/players/([^/]+))", wrap([this](const httplib::Request& req, httplib::Response& res) {
                     // The admin check goes first: without the token the answer is 401 or 403,
                     // whatever the id and whether or not the player exists.
                     admin(req);
                     Rows r = conn().run("delete_player", {number(idFromPath(req.matches[1], "the player id"))});
                     if (r.affected() == 0) throw Refusal{404, "no such player"};
                     // A 204 carries no body, so reply() is not used.
                     res.status = 204;
                 }));
        s.Delete(R"(/v1/admin/runs/([^/]+))", wrap([this](const httplib::Request& req, httplib::Response& res) {
                     admin(req);
                     removeRun(idFromPath(req.matches[1], "the run id"));
                     res.status = 204;
                 }));
        // Runs before routing and outside wrap(), so refusals are written directly here instead of
        // thrown. A body refused for its length does not count against the address. An absent
        // Content-Length reads as 0 and passes; the payload limit set in serveApi() covers that
        // case.
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Told by its length, before a byte of it is read (httplib would drain it first).
            if (std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > MAX_BODY_BYTES) {
                // The body stays unread on the socket, so the connection cannot carry another
                // request: its bytes would be taken for the next one.
                res.set_header("Connection", "close");
                refuse(res, {413, "the body is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"});
                return httplib::Server::HandlerResponse::Handled;
            }
            // take() gives 0 to let the request through, otherwise the wait to report.
            if (int wait = byAddress_.take(address(req))) {
                refuse(res, {429, "too many requests from this address", wait});
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // httplib's own refusals (a body too large, no such path) get a reason too.
        s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // httplib calls this for error statuses set by the handlers too. Their body already
            // holds a reason, which must not be replaced.
            if (!res.body.empty()) return;
            std::string why = res.status == 413 ? "the body is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"
                              : res.status == 404 ? "no such endpoint"
                                                  : "the request was refused";
            reply(res, res.status, {{"error", why}});
        });
    }

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Gives each route the same error handling. A Refusal carries its own status and text; a
    // DbError is written in full to stderr while the client gets only a plain 503.
    Handler wrap(Handler h) {
        return [h = std::move(h)](const httplib::Request& req, httplib::Response& res) {
            try {
                h(req, res);
            } catch (const Refusal& r) {
                refuse(res, r);
            } catch (const DbError& e) {
                std::fprintf(stderr, "rotorstorm-server api: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                             e.what());
                refuse(res, {503, "the database is unavailable"});
            }
        };
    }

    Db& conn() { return db(o_.conninfo); }

    // Picks the key of the address limiter. Behind a proxy remote_addr is the proxy's own, so all
    // clients would share one allowance. With no proxy configured the header is ignored, as a
    // client can send it itself.
    std::string address(const httplib::Request& req) const {
        if (o_.behindProxy && req.has_header("X-Real-IP")) return req.get_header_value("X-Real-IP");
        return req.remote_addr;
    }

    // Finds the player from the bearer token or throws a 401. A malformed token and an unknown one
    // get the same text, and the malformed one costs no query.
    Player signedIn(const httplib::Request& req) {
        const std::string auth = req.get_header_value("Authorization");
        constexpr std::string_view BEARER = "Bearer ";
        if (!auth.starts_with(BEARER)) throw Refusal{401, "sign in: an Authorization: Bearer <token> header is needed"};
        // A view into auth, which therefore has to stay alive until the token is hashed.
        std::string_view token = std::string_view(auth).substr(BEARER.size());
        if (!looksLikeToken(token)) throw Refusal{401, "that token is not one of ours"};
        const std::string hash = sha256(token);
        // The binary result lets column 2 be compared byte for byte with the raw hash. It also
        // makes the id in column 0 raw bytes, hence beInt() rather than integer().
        Rows r = conn().run("player_by_token", {Param::bytes(hash)}, true);
        // The lookup is by hash; the compare that decides is constant-time.
        if (r.size() == 0 || !sameSecret(r.get(0, 2), hash)) throw Refusal{401, "that token is not one of ours"};
        return {beInt(r.get(0, 0)), r.get(0, 1)};
    }

    // Binary results carry integers big-endian.
    static long long beInt(const std::string& bytes) {
        // Shifts in one byte at a time, highest first: 00 00 00 00 00 00 01 02 gives 1 * 256 + 2 =
        // 258. The sum is unsigned so that a set top bit causes no signed overflow on the way.
        unsigned long long v = 0;
        for (unsigned char c : bytes) v = v << 8 | c;
        return static_cast<long long>(v);
    }

    void limitPlayer(const Player& p) {
        if (int wait = byPlayer_.take(std::to_string(p.id)))
            throw Refusal{429, "too many runs or renames from this player", wait};
    }

    void admin(const httplib::Request& req) {
        if (!req.has_header("X-Admin-Token")) throw Refusal{401, "an X-Admin-Token header is needed"};
        // Both sides are hashed, so the compare works on values of equal length however long the
        // header is.
        if (!sameSecret(sha256(req.get_header_value("X-Admin-Token")), adminHash_))
            throw Refusal{403, "that is not the admin token"};
    }

    // Takes a run for later checking and answers 202 with its id. The idempotency key, unique per
    // player, lets a client resend after a lost reply and get the same run id instead of a second
    // run.
    void submit(const httplib::Request& req, httplib::Response& res) {
        Player p = signedIn(req);
        const std::string key = req.get_header_value("Idempotency-Key");
        if (key.empty() || key.size() > MAX_IDEMPOTENCY_KEY ||
            !std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; }))
            throw Refusal{400, "an Idempotency-Key header of 1 to " + std::to_string(MAX_IDEMPOTENCY_KEY) +
                                   " printable characters is needed"};
        // A resend is answered before it counts against the player's limit.
        if (Rows known = conn().run("run_by_key", {number(p.id), text(key)}); known.size() > 0) {
            // The status is a fixed "pending", for a resend too; the run's own endpoint reports
            // the stored status.
            reply(res, 202, {{"runId", known.integer(0, 0)}, {"status", "pending"}});
            return;
        }
        // Counted before the decode, so a body that turns out not to be a replay uses up allowance
        // as well.
        limitPlayer(p);
        platform::Replay replay;
        std::string why;
        if (!platform::decodeReplay(req.body, replay, why)) throw Refusal{400, "not a replay: " + why};
        if (replay.frames() > MAX_RUN_FRAMES)
            throw Refusal{413, "the replay has " + std::to_string(replay.frames()) + " frames; at most " +
                                   std::to_string(MAX_RUN_FRAMES) + " are re-run"};
        // Stores the body as received, not encoded anew, with the frame count the decoder found.
        Rows r = conn().run("submit_run", {number(p.id), text(key), Param::bytes(req.body),
                                           number(static_cast<long long>(replay.frames()))});
        // Sent twice at once: the other request's insert won.
        Rows id = r.size() > 0 ? std::move(r) : conn().run("run_by_key", {number(p.id), text(key)});
        reply(res, 202, {{"runId", id.integer(0, 0)}, {"status", "pending"}});
    }

    static std::string board(const httplib::Request& req) {
        std::string b = req.matches[1];
        // Checks only the form of the name. The name reaches the queries as a parameter, never as
        // part of the SQL.
        if (!platform::Assets::isPlainName(b)) throw Refusal{400, "a board is \"game\" or a stage's scene name"};
        return b;
    }

    // True for the weekly board. No period means all time, and a value other than the two known
    // ones is refused rather than taken as the default.
    static bool week(const httplib::Request& req) {
        if (!req.has_param("period")) return false;
        std::string p = req.get_param_value("period");
        if (p != "all" && p != "week") throw Refusal{400, "period must be \"all\" or \"week\""};
        return p == "week";
    }

    void top(const httplib::Request& req, httplib::Response& res) {
        const std::string b = board(req);
        const bool w = week(req);
        long long limit = boundedParam(req, "limit", 10, 1, 100);
        Rows r = conn().run(w ? "top_week" : "top_all", {text(b), number(limit)});
        json entries = json::array();
        // The rank is simply the position in the result, so the query has to return rows best
        // first and from the top: row 0 is rank 1.
        for (int i = 0; i < r.size(); ++i) entries.push_back(entryJson(r, i, i + 1));
        reply(res, 200, {{"board", b}, {"period", w ? "week" : "all"}, {"entries", entries}});
    }

    // Shows the signed-in player's place with up to n neighbours on either side. A player without
    // an entry on the board gets a null rank and an empty list, not an error. With n = 0 the range
    // still allows a request for the player's own row alone.
    void around(const httplib::Request& req, httplib::Response& res) {
        Player p = signedIn(req);
        const std::string b = board(req);
        const bool w = week(req);
        long long n = boundedParam(req, "around", 5, 0, 50);
        json entries = json::array();
        json rank = nullptr;
        if (w) {
            Rows r = conn().run("around_week", {text(b), number(p.id), number(n)});
            // The weekly query ranks the rows itself: column 6 is the row's rank and column 7 the
            // player's own, read from the first row.
            for (int i = 0; i < r.size(); ++i) entries.push_back(entryJson(r, i, r.integer(i, 6)));
            if (r.size() > 0) rank = r.integer(0, 7);
        } else {
            Db& d = conn();
            Rows mine = d.run("mine_all", {text(b), number(p.id)});
            if (mine.size() > 0) {
                // The player's position on the board, handed back as the text the database gave.
                // The count query takes these four parameters; the two row queries need the limit
                // n as a fifth.
                std::vector<Param> at = {text(b), text(mine.get(0, 0)), text(mine.get(0, 1)), text(mine.get(0, 2))};
                long long ahead = d.run("ahead_count_all", at).integer(0, 0);
                at.push_back(number(n));
                Rows before = d.run("ahead_all", at);
                // The rows ahead come nearest first, so they are walked backwards to list the best
                // first. With ahead = 7 and n = 2, i = 1 gets rank 6 and i = 0 rank 7; the player
                // is 8, and the rows behind get 9 and 10.
                for (int i = before.size() - 1; i >= 0; --i) entries.push_back(entryJson(before, i, ahead - i));
                Rows after = d.run("behind_all", at);
                rank = ahead + 1;
                entries.push_back({{"rank", ahead + 1},
                                   {"playerId", p.id},
                                   {"name", p.name},
                                   {"score", mine.integer(0, 0)},
                                   {"stages", mine.integer(0, 3)},
                                   {"runId", mine.integer(0, 2)},
                                   {"date", mine.get(0, 4)}});
                for (int i = 0; i < after.size(); ++i) entries.push_back(entryJson(after, i, ahead + 2 + i));
            }
        }
        reply(res, 200, {{"rank", rank}, {"entries", entries}});
    }

    // Deletes a run and rebuilds its owner's best entries in one transaction, so the boards never
    // show the one change without the other.
    void removeRun(long long id) {
        Db& d = conn();
        d.execute("BEGIN");
        try {
            // Read before the delete, since afterwards the run could no longer tell whose entries
            // to rebuild.
            Rows owner = d.run("run_owner", {number(id)});
            if (owner.size() == 0) throw Refusal{404, "no such run"};
            d.run("delete_run", {number(id)});
            d.run("rebuild_best", {number(owner.integer(0, 0))});
            d.execute("COMMIT");
        } catch (...) {
            // The thread keeps this connection for later requests, so an open transaction must not
            // stay on it. The rethrow lets wrap() answer, with 404 for a run that does not exist.
            d.execute("ROLLBACK");
            throw;
        }
    }

    // A reference, not a copy: the options must outlive this object.
    const ApiOptions& o_;
    RateLimiter byAddress_, byPlayer_;
    std::string adminHash_;
};

}  // namespace

// Blocks the caller for as long as the server runs. The database and the port are tried first, and
// a failure of either is told on stderr and returned as 1.
int serveApi(const ApiOptions& options) {
    try {
        // A trial connection, closed at the end of this block. It makes a wrong conninfo or a
        // statement that cannot be prepared end the start instead of failing each request later.
        Db check(options.conninfo);
        prepareStatements(check);
    } catch (const DbError& e) {
        std::fprintf(stderr, "rotorstorm-server api: %s\n", e.what());
        return 1;
    }
    httplib::Server s;
    s.set_payload_max_length(MAX_BODY_BYTES);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    const int threads = options.threads;
    // httplib owns and deletes the pool. As each worker keeps its own connection, this number also
    // bounds the database connections: 8 threads use at most 8.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    Api api(options);
    api.routes(s);
    s.set_keep_alive_max_count(1000);
    int listening = -1;
    // Called by httplib while it binds, which is how the socket gets out for the second listen()
    // below. SO_REUSEADDR lets a restart bind while old connections linger in TIME_WAIT.
    s.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    // Port 0: any free one, told on stdout (tests start many side by side).
    int port = options.port;
    if (port == 0)
        port = s.bind_to_any_port(options.host);
    else if (!s.bind_to_port(options.host, port))
        port = -1;
    // httplib listens with a backlog of 5: a burst of clients would wait a
    // second for a SYN resent. Linux takes a second listen() as a new backlog.
    if (port > 0 && listening >= 0) ::listen(listening, SOMAXCONN);
    // Both ways of binding end here on failure, with port at -1.
    if (port <= 0) {
        std::fprintf(stderr, "rotorstorm-server api: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    // httplib's stop() does nothing before its accept loop runs, so a SIGTERM
    // in a signal handler just after start would be lost. The signals are
    // blocked in every thread (the pool inherits the mask) and one thread
    // takes them, stopping the server once it runs.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::atomic<bool> serving{true};
    // Waits for a stop signal, then for the accept loop to run, as stop() needs. The test of
    // serving ends that wait if the loop has already finished and will not run again.
    std::thread stopper([&s, &serving, stops] {
        int signal = 0;
        sigwait(&stops, &signal);
        while (serving && !s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.stop();
    });
    std::printf("rotorstorm-server api: listening on %s:%d\n", options.host.c_str(), port);
    // Stdout is buffered in full when it is a pipe, so without the flush a parent process waiting
    // for the port would not see it.
    std::fflush(stdout);
    s.listen_after_bind();
    // Must be cleared before the signal is sent: the stopper would otherwise wait for a loop that
    // never runs again, and join() would hang.
    serving = false;
    // The loop ended of itself: wake the stopper with a signal it waits for.
    pthread_kill(stopper.native_handle(), SIGINT);
    stopper.join();
    return 0;
}

}  // namespace server
