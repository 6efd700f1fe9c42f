#include "support/OnlineServer.hpp"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/services/HttpClient.hpp"
#include "support/TestWorld.hpp"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

fs::path postgresBin() {
    std::error_code ec;
    fs::path best;
    for (auto it = fs::directory_iterator("/usr/lib/postgresql", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (fs::exists(it->path() / "bin" / "pg_ctl") && it->path() > best) best = it->path();
    return best.empty() ? best : best / "bin";
}

// PostgreSQL refuses to run as root: as root, the cluster belongs to the postgres user.
const passwd* clusterOwner() { return ::getuid() == 0 ? ::getpwnam("postgres") : nullptr; }

// Runs `args` to its end (as the cluster's owner when `asOwner`), its output into `log`; its exit code.
int runToEnd(const std::vector<std::string>& args, const fs::path& log, bool asOwner) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (asOwner)
            if (const passwd* pw = clusterOwner(); pw && (::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0)) ::_exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string serverBinary() { return RS_SERVER_BINARY; }

}  // namespace

int freeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        ADD_FAILURE() << "no loopback port to take: " << std::strerror(errno);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

OnlineServer::OnlineServer() : dir_(tempDir("online-server")) {
    if (!startCluster()) return;
    std::ofstream(dir_ / "admin-token") << "admin-" << std::string(32, '5') << "\n";
    if (runToEnd({serverBinary(), "migrate", "--db", db_}, dir_ / "migrate.log", false) != 0) {
        why_ = "migrate failed: see " + (dir_ / "migrate.log").string();
        return;
    }
    port_ = freeLoopbackPort();
    if (!startApi()) return;
    verifier_ = spawn("verify", {serverBinary(), "verify", "--db", db_});
    ok_ = verifier_ > 0;
    if (!ok_) why_ = "the verifier did not start";
}

bool OnlineServer::startCluster() {
    fs::path bin = postgresBin();
    if (bin.empty()) {
        why_ = "no PostgreSQL under /usr/lib/postgresql";
        return false;
    }
    if (const passwd* pw = clusterOwner()) {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::all, ec);
        if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            why_ = "cannot hand " + dir_.string() + " to the postgres user";
            return false;
        }
    }
    fs::path data = dir_ / "pg", log = dir_ / "pg.log";
    if (runToEnd({(bin / "initdb").string(), "-D", data.string(), "-A", "trust", "-U", "rs", "--no-sync"}, log, true) != 0) {
        why_ = "initdb failed: see " + log.string();
        return false;
    }
    clusterUp_ = runToEnd({(bin / "pg_ctl").string(), "-D", data.string(), "-l", (dir_ / "postgres.log").string(), "-w", "-o",
                           "-k " + dir_.string() + " -c listen_addresses= -F", "start"},
                          log, true) == 0;
    if (!clusterUp_) {
        why_ = "PostgreSQL did not start: see " + (dir_ / "postgres.log").string();
        return false;
    }
    db_ = "host=" + dir_.string() + " user=rs dbname=postgres";
    return true;
}

pid_t OnlineServer::spawn(const std::string& what, std::vector<std::string> args) {
    pid_t pid = ::fork();
    if (pid == 0) {
        fs::path log = dir_ / (what + ".log");
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

bool OnlineServer::healthy() {
    return platform::httpSend({"GET", url() + "/v1/health", {}, "", 1u << 16, 2}).status == 200;
}

bool OnlineServer::startApi() {
    api_ = spawn("api", {serverBinary(), "api", "--listen", "127.0.0.1:" + std::to_string(port_), "--db", db_,
                         "--admin-token-file", (dir_ / "admin-token").string()});
    // Up when it answers; bounded, and a process that died is not waited for.
    for (int i = 0; i < 200; ++i) {
        if (healthy()) return true;
        int status = 0;
        if (::waitpid(api_, &status, WNOHANG) == api_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    why_ = "the api did not answer: see " + (dir_ / "api.log").string();
    return false;
}

static void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

void OnlineServer::stopApi() { stop(api_); }

OnlineServer::~OnlineServer() {
    stop(api_);
    stop(verifier_);
    if (clusterUp_)
        runToEnd({(postgresBin() / "pg_ctl").string(), "-D", (dir_ / "pg").string(), "-m", "immediate", "-w", "stop"},
                 dir_ / "pg.log", true);
}

}  // namespace testing_support
