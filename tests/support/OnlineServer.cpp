/*
 * Sets up a game server for a test: a fresh database, the migration, the api process and, if asked
 * for, a verifier process. start runs these steps in that order and stops at the first that fails,
 * leaving the reason in why_. startApi also makes the HTTP client, which the request methods share
 * and whose results answer turns into plain Reply values. The api can be stopped and started again
 * on the same port, while verifyAll runs a separate verifier to its end.
 */
#include "support/OnlineServer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// How long a process may take to come up before the test says it did not.
constexpr std::chrono::seconds START_WITHIN{30};

httplib::Headers bearer(const std::string& token) {
    // An empty token sends no Authorization header at all, which is how newPlayer asks for an
    // account.
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

httplib::Result postRun(httplib::Client& c, const std::string& replay, const std::string& token,
                        const std::string& key) {
    httplib::Headers h = bearer(token);
    h.emplace("Idempotency-Key", key);
    return c.Post("/v1/runs", h, replay, "application/octet-stream");
}

}  // namespace

int freeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one; getsockname
    // then tells which. The socket is closed before returning, so the port is free but not
    // reserved.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    if (s >= 0) ::close(s);
    if (!bound) throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(a.sin_port);
}

std::string serverBinary() { return builtProgram("RS_SERVER"); }

Reply answer(httplib::Result r) {
    Reply out;
    // Without a response there is nothing to read, so the test is marked failed and the caller
    // gets a default Reply.
    if (!r) {
        ADD_FAILURE() << "no answer from the api: " << httplib::to_string(r.error());
        return out;
    }
    out.status = r->status;
    out.bytes = r->body;
    out.retryAfter = r->get_header_value("Retry-After");
    // Only this exact content type is parsed. JSON that does not parse gives a discarded value,
    // not an exception, and the raw text stays in `bytes`.
    if (r->get_header_value("Content-Type") == "application/json")
        out.body = nlohmann::json::parse(r->body, nullptr, false);
    return out;
}

OnlineServer::OnlineServer() : OnlineServer(Options{}) {}

OnlineServer::OnlineServer(const Options& options)
    : dir_(tempDir("online-server")), admin_("admin-" + std::string(40, 'k')), apiArgs_(options.apiArgs) {
    // An exception, such as builtProgram's when RS_SERVER is not set, ends up as text in why_
    // instead of leaving the constructor.
    try {
        ok_ = start(options);
    } catch (const std::exception& e) {
        why_ = e.what();
    }
}

OnlineServer::~OnlineServer() {
    // Resetting both here fixes the order: the api is stopped before the verifier, however the
    // members are declared.
    api_.reset();
    verifier_.reset();
}

bool OnlineServer::start(const Options& options) {
    server_ = serverBinary();
    PostgresCluster& cluster = options.cluster ? *options.cluster : PostgresCluster::shared();
    if (!cluster.ok()) {
        why_ = cluster.why();
        return false;
    }
    std::string why;
    db_ = cluster.newDatabase(why);
    if (db_.empty()) {
        why_ = why;
        return false;
    }
    // The temporary stream closes at the end of this statement, so the token is in the file before
    // the api is started with its path.
    std::ofstream(dir_ / "admin-token") << admin_ << "\n";
    const fs::path migrateLog = dir_ / "migrate.log";
    // The migration must have ended before the api and the verifier are started on the database. A
    // status of -1 means it could not be run or was killed.
    if (int status = runToEnd({server_, "migrate", "--db", db_}, {.log = migrateLog}); status != 0) {
        why_ = "rotorstorm-server migrate failed (exit " + std::to_string(status) + "):" + tailOf(migrateLog);
        return false;
    }
    if (!startApi()) return false;
    if (options.verifier) {
        verifier_ = std::make_unique<ChildProcess>(std::vector<std::string>{server_, "verify", "--db", db_},
                                                   ChildProcess::Options{.log = dir_ / "verify.log"});
        // This shows only that the program could be run; unlike the api, the verifier is not
        // waited on to say it is ready.
        if (!verifier_->started()) {
            why_ = "the verifier did not start: " + verifier_->why();
            return false;
        }
    }
    return true;
}

bool OnlineServer::startApi() {
    // Port 0 at first: the api takes a free one and says which; a restart
    // takes the same one back, since the game remembers the server's address.
    std::vector<std::string> args = {server_, "api", "--listen",           "127.0.0.1:" + std::to_string(port_),
                                     "--db",  db_,   "--admin-token-file", (dir_ / "admin-token").string()};
    // The extra arguments are kept in apiArgs_ so that a restart gets the same ones.
    args.insert(args.end(), apiArgs_.begin(), apiArgs_.end());
    const fs::path log = dir_ / "api.log";
    api_ = std::make_unique<ChildProcess>(args, ChildProcess::Options{.log = log, .pipeStdout = true});
    if (!api_->started()) {
        why_ = "the api did not start: " + api_->why();
        return false;
    }
    // Nothing may be sent before this line arrives, and with port 0 it is also the only word of
    // which port was taken.
    const std::optional<std::string> line = api_->readLine(START_WITHIN);
    const std::string prefix = "rotorstorm-server api: listening on 127.0.0.1:";
    if (!line || !line->starts_with(prefix)) {
        // Its stdout at an end: it is exiting, so its status is at hand.
        why_ = api_->outputEnded() || !api_->running()
                   ? "the api stopped as it started (exit " + std::to_string(api_->wait()) + "):" + tailOf(log)
                   : "the api did not say it was listening within 30 s:" + tailOf(log);
        // Done last, because the reason above still needs the process for its output state and
        // exit status.
        api_.reset();
        return false;
    }
    port_ = std::stoi(line->substr(prefix.size()));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_read_timeout(60, 0);
    return true;
}

// port_ is left as it is, so a later startApi asks for the same port.
void OnlineServer::stopApi() { api_.reset(); }

Reply OnlineServer::get(const std::string& path, const std::string& token) {
    // Like the other request methods, this needs an earlier startApi that succeeded, since client_
    // is made there.
    return answer(client_->Get(path, bearer(token)));
}
Reply OnlineServer::post(const std::string& path, const nlohmann::json& body, const std::string& token) {
    return answer(client_->Post(path, bearer(token), body.dump(), "application/json"));
}
Reply OnlineServer::put(const std::string& path, const nlohmann::json& body, const std::string& token) {
    return answer(client_->Put(path, bearer(token), body.dump(), "application/json"));
}
Reply OnlineServer::submit(const std::string& replay, const std::string& token, const std::string& key) {
    return answer(postRun(*client_, replay, token, key));
}
Reply OnlineServer::remove(const std::string& path, const std::string& adminToken) {
    // Removal is authorised by the admin token in its own header, not by a player's bearer token.
    return answer(client_->Delete(path, {{"X-Admin-Token", adminToken}}));
}

// Holds a connection of its own, apart from the client_ that the server object's methods share.
OnlineServer::Client::Client(int port) : http_("127.0.0.1", port) { http_.set_read_timeout(60, 0); }

Reply OnlineServer::Client::submit(const std::string& replay, const std::string& token, const std::string& key) {
    return answer(postRun(http_, replay, token, key));
}

std::pair<long long, std::string> OnlineServer::newPlayer(const std::string& name) {
    Reply r = post("/v1/players", {{"name", name}});
    EXPECT_EQ(r.status, 201) << r.bytes;
    // EXPECT_EQ does not end the function, so this return keeps an error reply from being read for
    // an id and token it may not have.
    if (r.status != 201) return {0, ""};
    return {r.body["id"].get<long long>(), r.body["token"].get<std::string>()};
}

std::vector<std::string> OnlineServer::verifierArgs(const std::vector<std::string>& extra) const {
    // Unlike the verifier that start leaves running, this command line carries --until-empty, and
    // verifyAll waits for it to exit.
    std::vector<std::string> args = {server_, "verify", "--db", db_, "--until-empty"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

int OnlineServer::verifyAll(const std::vector<std::string>& extra) {
    return runToEnd(verifierArgs(extra), {.log = dir_ / "verify-all.log"});
}

}  // namespace testing_support
