#pragma once
// The online server as it runs, for the server's own tests and the game's
// online tests alike: a migrated database of its own on a throwaway
// PostgreSQL cluster, a real rotorstorm-server api on a free 127.0.0.1 port
// (and a verifier, when asked), spoken to over HTTP by cpp-httplib's client;
// all stopped when it goes or when the test program dies.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"
#include "support/PostgresCluster.hpp"

namespace testing_support {

/// A loopback port nobody listens on (bound, then let go).
int freeLoopbackPort();

/// The path of rotorstorm-server (RS_SERVER, as builtProgram); throws when it is not there.
std::string serverBinary();

struct Reply {
    int status = 0;
    nlohmann::json body;
    std::string bytes;
    std::string retryAfter;
};

/// A client's result as a Reply (a failed test when there was no answer).
Reply answer(httplib::Result r);

class OnlineServer {
public:
    struct Options {
        /// More arguments for `api` (rate limits, threads).
        std::vector<std::string> apiArgs = {};
        /// A verifier that keeps proving runs as they come, as in production.
        bool verifier = false;
        /// The cluster to use; null: the test program's shared one.
        PostgresCluster* cluster = nullptr;
    };

    /// A connection of its own to the api, for a thread of its own.
    class Client {
    public:
        explicit Client(int port);
        Reply submit(const std::string& replay, const std::string& token, const std::string& key);

    private:
        httplib::Client http_;
    };

    /// Starts everything; ok() says whether it came up, why() what failed.
    OnlineServer();
    explicit OnlineServer(const Options& options);
    OnlineServer(const OnlineServer&) = delete;
    OnlineServer& operator=(const OnlineServer&) = delete;
    ~OnlineServer();

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    const std::string& db() const { return db_; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& adminToken() const { return admin_; }
    /// The api's and the verifier's process ids (-1: not running).
    pid_t apiPid() const { return api_ ? api_->pid() : -1; }
    pid_t verifierPid() const { return verifier_ ? verifier_->pid() : -1; }

    /// Stops the api and starts it again on the same port (the database and verifier stay).
    void stopApi();
    bool startApi();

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
    bool start(const Options& options);
    std::filesystem::path dir_;
    std::string server_, db_, admin_;
    std::vector<std::string> apiArgs_;
    std::unique_ptr<ChildProcess> api_, verifier_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
    bool ok_ = false;
    std::string why_;
};

}  // namespace testing_support
