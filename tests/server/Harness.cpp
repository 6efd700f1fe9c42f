/*
 * Runs rotorstorm-server for the tests as real child processes and talks to it over HTTP. The
 * first Server brings up the PostgreSQL cluster, and each Server then gets a new database in it,
 * migrates it, starts the api and learns the port from the api's first line of output; each step
 * needs the one before. Requests end in answer(), which turns the client's result into a Reply.
 * Submitted runs stay queued until verifyAll runs a verifier over them. A cluster that cannot
 * start throws, while failed requests and queries are recorded as test failures and the code goes
 * on.
 */
#include "Harness.hpp"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace server_tests {

std::string serverBinary() { return testing_support::builtProgram("RS_SERVER"); }

// Forks and runs args[0] by its path, with no search of PATH. If the pipe cannot be made, pid_
// stays -1 and wait() returns -1; if the program cannot be run, the child exits with 127.
Process::Process(const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of other children started meanwhile. A stray copy of
    // the write end would keep readLine from seeing the end of output. The copy made by dup2 does
    // not carry the flag, so stdout itself survives the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[1], 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent closes its own write end first; while that was open, reading would never reach
    // the end even after the child had gone.
    out_ = fds[0];
}

Process::~Process() {
    // The check on pid_ matters: kill with -1 would signal every process this user may signal. A
    // child already waited for is left alone, as its number may by then belong to another process.
    if (pid_ > 0 && !waited_) {
        ::kill(pid_, SIGTERM);
        // Blocks until the child has exited, so it must end on SIGTERM. Waiting also clears its
        // entry from the process table.
        wait();
    }
    if (out_ >= 0) ::close(out_);
}

// Blocks until a full line or the end of output. One read may bring several lines: after "a\nb"
// this returns "a" and keeps "b" for the next call. An empty line also comes back as "", just like
// the end.
std::string Process::readLine() {
    for (;;) {
        if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        char buf[512];
        ssize_t n = ::read(out_, buf, sizeof buf);
        // At the end, or on a read error, text left without a newline is given out as the last
        // line, and the calls after that return "".
        if (n <= 0) return std::exchange(buffered_, "");
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

// A child can be waited for only once, so the status is kept and later calls return it.
int Process::wait() {
    if (!waited_ && pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A child that calls exit(3) gives 3, and one ended by a signal gives -1.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        waited_ = true;
    }
    return status_;
}

namespace {

// PostgreSQL refuses to run as root: then the cluster is the postgres user's.
const passwd* clusterUser() { return ::geteuid() == 0 ? ::getpwnam("postgres") : nullptr; }

// Runs one command to its end and returns its exit status: 126 when the user could not be
// switched, 127 when the program could not be run, -1 when a signal ended it.
int runAsClusterUser(const std::vector<std::string>& args) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (const passwd* pw = clusterUser()) {
            // The group goes first: after setuid the process is no longer root and could not
            // change its group.
            if (::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) ::_exit(126);
        }
        // Only stdout is dropped, so error messages still reach the test's output.
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Picks the last folder, compared as text, that holds an initdb, for example 16 over 15. With none
// found the result is just "bin", and the Cluster constructor then throws because initdb fails.
fs::path postgresBin() {
    std::error_code ec;
    fs::path best;
    // The error_code forms end the loop on a missing folder, where the plain ones would throw.
    for (auto it = fs::directory_iterator("/usr/lib/postgresql", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (fs::exists(it->path() / "bin" / "initdb") && it->path() > best) best = it->path();
    return best / "bin";
}

// libpq takes a host that begins with a slash as a socket folder. The port then only names the
// socket file, so clusters in different folders can share 5432.
std::string socketInfo(const fs::path& dir) { return "host=" + (dir / "sock").string() + " port=5432 user=postgres"; }

}  // namespace

// Made on the first call and destroyed when the test program exits; tests that never ask for it
// start no cluster.
Cluster& Cluster::get() {
    static Cluster cluster;
    return cluster;
}

Cluster::Cluster() : dir_(testing_support::tempDir("server-pg")) {
    fs::create_directories(dir_ / "sock");
    // As root the folders would belong to root, and initdb, running as another user, could not
    // write there. So this comes before initdb.
    if (const passwd* pw = clusterUser()) {
        ::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid);
        ::chown((dir_ / "sock").c_str(), pw->pw_uid, pw->pw_gid);
    }
    const fs::path bin = postgresBin();
    const std::string data = (dir_ / "data").string();
    // Trust lets local connections in without a password, which is why the connection strings
    // carry none.
    if (runAsClusterUser({(bin / "initdb").string(), "-D", data, "-U", "postgres", "-A", "trust", "--no-sync", "-E",
                          "UTF8", "--locale=C"}) != 0)
        throw std::runtime_error("initdb failed in " + dir_.string());
    // No TCP at all: the socket in the temp folder is the only way in.
    const std::string options = "-c listen_addresses='' -c unix_socket_directories='" + (dir_ / "sock").string() +
                                "' -c fsync=off -c synchronous_commit=off -c max_connections=200";
    // With -w pg_ctl returns once the server takes connections, so newDatabase can connect at
    // once. Turning off fsync gives up surviving a crash for speed, which costs nothing for data
    // thrown away afterwards.
    if (runAsClusterUser({(bin / "pg_ctl").string(), "-D", data, "-o", options, "-l", (dir_ / "log").string(), "-w",
                          "start"}) != 0)
        throw std::runtime_error("the cluster in " + dir_.string() + " did not start; see its log");
}

Cluster::~Cluster() {
    // A fast stop ends sessions still open where a smart one would wait for them, and -w holds on
    // until the server is down, so its files are not deleted under it.
    runAsClusterUser({(postgresBin() / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-m", "fast", "-w", "stop"});
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// Returns the value as text, so a count of five is "5". A failed query or connection fails the
// test and gives "".
std::string Cluster::scalar(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    std::string out;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult* r = PQexec(c, sql.c_str());
        // Copied into out here, since the pointer from PQgetvalue is no longer valid after
        // PQclear.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) out = PQgetvalue(r, 0, 0);
        else ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    } else {
        ADD_FAILURE() << PQerrorMessage(c);
    }
    // Needed after a failed connection too, as PQconnectdb allocates the object either way.
    PQfinish(c);
    return out;
}

void Cluster::execute(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    PGresult* r = PQexec(c, sql.c_str());
    // This status is for commands that return no rows, so a SELECT would fail here even when it
    // works.
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
}

// Names run t1, t2 and so on. The new database has to be created from a connection to another one,
// here "postgres".
std::string Cluster::newDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    PGconn* c = PQconnectdb((socketInfo(dir_) + " dbname=postgres").c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    return socketInfo(dir_) + " dbname=" + name;
}

Server::Server(const std::vector<std::string>& apiArgs)
    : dir_(testing_support::tempDir("server")), db_(Cluster::get().newDatabase()), admin_("admin-" + std::string(40, 'k')) {
    std::ofstream(dir_ / "admin-token") << admin_ << "\n";
    // The schema must be complete before the api opens the database, so this is waited for.
    Process migrate({serverBinary(), "migrate", "--db", db_});
    EXPECT_EQ(migrate.wait(), 0);
    std::vector<std::string> args = {serverBinary(), "api", "--listen", "127.0.0.1:0", "--db", db_, "--admin-token-file",
                                     (dir_ / "admin-token").string()};
    args.insert(args.end(), apiArgs.begin(), apiArgs.end());
    api_ = std::make_unique<Process>(args);
    // The api picks a free port because it was given port 0, and this line tells which. Reading it
    // also holds the test back until the api is listening.
    const std::string line = api_->readLine();
    const std::string prefix = "rotorstorm-server api: listening on 127.0.0.1:";
    EXPECT_TRUE(line.starts_with(prefix)) << line;
    if (line.starts_with(prefix)) port_ = std::stoi(line.substr(prefix.size()));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_read_timeout(60, 0);
}

// Without an answer the Reply keeps status 0, so a test that compares the status fails as well.
Reply answer(httplib::Result r) {
    Reply out;
    if (!r) {
        ADD_FAILURE() << "no answer from the api: " << httplib::to_string(r.error());
        return out;
    }
    out.status = r->status;
    out.bytes = r->body;
    out.retryAfter = r->get_header_value("Retry-After");
    // Only JSON is parsed; a replay stays in bytes and body stays null. With false as the last
    // argument, broken JSON gives a discarded value and no exception.
    if (r->get_header_value("Content-Type") == "application/json") out.body = nlohmann::json::parse(r->body, nullptr, false);
    return out;
}

Reply Server::send(httplib::Result r) { return answer(std::move(r)); }

static httplib::Headers bearer(const std::string& token) {
    // No token means no header at all, which is how a test asks without signing in.
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

Reply Server::get(const std::string& path, const std::string& token) { return send(client_->Get(path, bearer(token))); }
Reply Server::post(const std::string& path, const nlohmann::json& body, const std::string& token) {
    return send(client_->Post(path, bearer(token), body.dump(), "application/json"));
}
Reply Server::put(const std::string& path, const nlohmann::json& body, const std::string& token) {
    return send(client_->Put(path, bearer(token), body.dump(), "application/json"));
}
// Shared by Server and Server::Client, so both send a run in the same form. The key is sent even
// when empty.
static httplib::Result postRun(httplib::Client& c, const std::string& replay, const std::string& token,
                               const std::string& key) {
    httplib::Headers h = bearer(token);
    h.emplace("Idempotency-Key", key);
    return c.Post("/v1/runs", h, replay, "application/octet-stream");
}

Reply Server::submit(const std::string& replay, const std::string& token, const std::string& key) {
    return send(postRun(*client_, replay, token, key));
}

Server::Client::Client(int port) : http_("127.0.0.1", port) { http_.set_read_timeout(60, 0); }

Reply Server::Client::submit(const std::string& replay, const std::string& token, const std::string& key) {
    return answer(postRun(http_, replay, token, key));
}
Reply Server::remove(const std::string& path, const std::string& adminToken) {
    // The admin token travels in its own header and not as a bearer token, so an empty one is
    // still sent.
    return send(client_->Delete(path, {{"X-Admin-Token", adminToken}}));
}

std::pair<long long, std::string> Server::newPlayer(const std::string& name) {
    Reply r = post("/v1/players", {{"name", name}});
    EXPECT_EQ(r.status, 201) << r.bytes;
    // Returns early because reading "id" or "token" from an error answer would throw.
    if (r.status != 201) return {0, ""};
    return {r.body["id"].get<long long>(), r.body["token"].get<std::string>()};
}

std::vector<std::string> Server::verifierArgs(const std::vector<std::string>& extra) const {
    // With --until-empty the verifier ends by itself; without it the wait in verifyAll would not
    // return.
    std::vector<std::string> args = {serverBinary(), "verify", "--db", db_, "--until-empty"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

int Server::verifyAll(const std::vector<std::string>& extra) { return Process(verifierArgs(extra)).wait(); }

const std::string& pilotReplay(int seed) {
    static std::mutex mutex;
    static std::map<int, std::string> made;
    // Held while the game runs, so two threads asking for the same seed do not both fly it. The
    // returned reference stays valid after later calls, since a std::map does not move its
    // elements.
    std::lock_guard lock(mutex);
    if (auto it = made.find(seed); it != made.end()) return it->second;
    fs::path data = testing_support::tempDir("server-run");
    testing_support::GameRun run = testing_support::runGame(
        {"--scene", "Stage01", "--autopilot", "--seed", std::to_string(seed), "--fixed-dt", "0.005", "--frames", "3000"},
        data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string bytes;
    std::error_code ec;
    // The replay's full name is not known here, so it is found by its "run-" prefix in the fresh
    // data folder.
    for (auto it = fs::directory_iterator(data / "replays", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with("run-")) {
            std::ifstream in(it->path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
    EXPECT_FALSE(bytes.empty()) << "no kept run in " << data;
    return made[seed] = bytes;
}

}  // namespace server_tests
