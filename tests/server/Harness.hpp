#pragma once
// The server as it runs: a throwaway PostgreSQL cluster (initdb in a temp
// folder, a Unix socket only), a database per test, and real api and verify
// processes on 127.0.0.1, spoken to over HTTP by cpp-httplib's client.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server_tests {

/// A child process, ended (SIGTERM, then waited for) when this goes.
class Process {
public:
    /// Starts `args` (args[0] the program) with stdout on a pipe.
    explicit Process(const std::vector<std::string>& args);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();
    /// The next line of its stdout; empty at its end.
    std::string readLine();
    /// Waits for it to exit; its exit status (-1 when killed by a signal).
    int wait();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    bool waited_ = false;
    int status_ = -1;
};

/// The cluster shared by every test of this binary.
class Cluster {
public:
    static Cluster& get();
    /// A connection string for a new, empty database.
    std::string newDatabase();
    /// The first column of the first row of `sql` run on `conninfo`.
    static std::string scalar(const std::string& conninfo, const std::string& sql);
    /// Runs `sql`, which returns no rows (VACUUM cannot run inside scalar's transaction).
    static void execute(const std::string& conninfo, const std::string& sql);
    ~Cluster();

private:
    Cluster();
    std::filesystem::path dir_;
    int databases_ = 0;
};

struct Reply {
    int status = 0;
    nlohmann::json body;
    std::string bytes;
    std::string retryAfter;
};

/// One test's server: a migrated database and an api on a port of its own.
class Server {
public:
    /// A connection of its own to the api, for a thread of its own.
    class Client {
    public:
        explicit Client(int port);
        Reply submit(const std::string& replay, const std::string& token, const std::string& key);

    private:
        httplib::Client http_;
    };

    /// Extra arguments go to `api` (rate limits).
    explicit Server(const std::vector<std::string>& apiArgs = {});
    const std::string& db() const { return db_; }
    int port() const { return port_; }
    const std::string& adminToken() const { return admin_; }

    Reply get(const std::string& path, const std::string& token = "");
    Reply post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Reply put(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Reply submit(const std::string& replay, const std::string& token, const std::string& key);
    Reply remove(const std::string& path, const std::string& adminToken);

    /// A new player named `name`: its id and token.
    std::pair<long long, std::string> newPlayer(const std::string& name);
    /// Runs a verifier until the queue is empty; its exit status.
    int verifyAll(const std::vector<std::string>& extra = {});
    /// Arguments for another verifier on this database.
    std::vector<std::string> verifierArgs(const std::vector<std::string>& extra = {}) const;

private:
    Reply send(httplib::Result r);
    std::filesystem::path dir_;
    std::string db_, admin_;
    std::unique_ptr<Process> api_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

/// A client's result as a Reply (a failed test when there was no answer).
Reply answer(httplib::Result r);

/// The path of rotorstorm-server (RS_SERVER); throws when it is not there.
std::string serverBinary();

/// The bytes of a kept replay of the shipped game: Stage01 flown by the
/// autopilot on `seed` for 3000 frames (made once per seed per test binary).
const std::string& pilotReplay(int seed);

}  // namespace server_tests
