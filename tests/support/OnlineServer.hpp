#pragma once
// A throwaway online board for the game's end-to-end tests: a PostgreSQL
// cluster of its own in a temp folder (Unix socket only), the schema, one
// rotorstorm-server api on a loopback port and one verifier; all stopped
// when it goes.
#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace testing_support {

/// A loopback port nobody listens on (bound, then let go).
int freeLoopbackPort();

class OnlineServer {
public:
    /// Starts everything; ok() says whether it came up, why() what failed.
    OnlineServer();
    ~OnlineServer();
    OnlineServer(const OnlineServer&) = delete;
    OnlineServer& operator=(const OnlineServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Stops the api and starts it again on the same port (the store and verifier stay).
    void stopApi();
    bool startApi();

private:
    bool startCluster();
    pid_t spawn(const std::string& what, std::vector<std::string> args);
    bool healthy();
    std::filesystem::path dir_;
    std::string db_;
    int port_ = 0;
    pid_t api_ = -1, verifier_ = -1;
    bool clusterUp_ = false;
    bool ok_ = false;
    std::string why_;
};

}  // namespace testing_support
