// The harness every online test runs on: when PostgreSQL or the server
// cannot start, the test is told why; and no cluster, api or verifier
// outlives a test program, however it ends.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/OnlineServer.hpp"
#include "support/TestWorld.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

struct Started {
    bool ok;
    std::string why;
};

// A listener on 127.0.0.1:`port` while it lives.
class Squatter {
public:
    explicit Squatter(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int yes = 1;  // the api's own connections may still hold the port in TIME_WAIT
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 1) == 0;
    }
    ~Squatter() { ::close(fd_); }
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

// Whether `pid` is gone (exited, a zombie at most) within `seconds`.
bool goneWithin(pid_t pid, int seconds) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true;  // no such process any more
    pollfd p{fd, POLLIN, 0};
    const bool gone = ::poll(&p, 1, seconds * 1000) > 0;
    ::close(fd);
    return gone;
}

// The processes whose parent is this test program.
std::set<pid_t> ourChildren() {
    std::set<pid_t> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator("/proc", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(it->path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // pid (name) state ppid ...; the name may hold spaces and parentheses.
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid())
            out.insert(std::stoi(name));
    }
    return out;
}

// The forked program's temp folders: it ended without the destructor that
// removes them, so a cluster's worth of files would stay behind each run.
void removeTempDirsOf(pid_t program) {
    const std::string mark = "-" + std::to_string(program) + "-";
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (auto it = fs::directory_iterator(fs::temp_directory_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("rotorstorm-") && name.find(mark) != std::string::npos) dirs.push_back(it->path());
    }
    for (const fs::path& d : dirs) fs::remove_all(d, ec);
}

}  // namespace

TEST(Harness, WhatCannotStartSaysWhy) {
    const fs::path empty = tempDir("no-postgres");
    const fs::path notes = empty / "notes.txt";
    std::ofstream(notes) << "not a program\n";
    struct Case {
        const char* what;
        std::function<Started()> start;
        std::vector<std::string> said;
    } cases[] = {
        {"no PostgreSQL",
         [&] {
             PostgresCluster c({.bin = empty});
             return Started{c.ok(), c.why()};
         },
         {"no PostgreSQL", empty.string()}},
        {"PostgreSQL refuses its settings",
         [] {
             PostgresCluster c({.settings = {"no_such_setting=1"}});
             return Started{c.ok(), c.why()};
         },
         {"PostgreSQL stopped as it started", "unrecognized configuration parameter \"no_such_setting\""}},
        {"a server on a cluster that did not start",
         [&] {
             PostgresCluster c({.bin = empty});
             OnlineServer s({.cluster = &c});
             return Started{s.ok(), s.why()};
         },
         {"no PostgreSQL"}},
        {"an api that refuses its arguments",
         [] {
             OnlineServer s({.apiArgs = {"--threads", "0"}});
             return Started{s.ok(), s.why()};
         },
         {"the api stopped as it started (exit", "--threads"}},
        {"no server program",
         [&] {
             const std::string built = serverBinary();
             ::setenv("RS_SERVER", notes.c_str(), 1);
             OnlineServer s;
             ::setenv("RS_SERVER", built.c_str(), 1);
             return Started{s.ok(), s.why()};
         },
         {"RS_SERVER=" + notes.string() + " is no program"}},
        {"an api restarted on a port taken meanwhile",
         [] {
             OnlineServer s;
             if (!s.ok()) return Started{true, "did not start the first time: " + s.why()};
             s.stopApi();
             Squatter squatter(s.port());
             if (!squatter.bound()) return Started{true, "the port was not free to take"};
             const bool ok = s.startApi();
             return Started{ok, s.why()};
         },
         {"cannot listen on 127.0.0.1:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Started started = c.start();
        EXPECT_FALSE(started.ok) << started.why;
        for (const std::string& s : c.said) EXPECT_NE(started.why.find(s), std::string::npos) << started.why;
    }
}

// A test program that returns from a failed test, crashes, or is killed
// (CTest on a time-out) leaves no postmaster, api or verifier running.
TEST(Harness, NothingOutlivesTheTestProgram) {
    enum class End { Returns, Crashes, IsKilled };
    // Orphans come to this program instead of init, to be seen and reaped here.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::set<pid_t> before = ourChildren();
    for (End end : {End::Returns, End::Crashes, End::IsKilled}) {
        SCOPED_TRACE(end == End::Returns ? "returns" : end == End::Crashes ? "crashes" : "is killed");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::close(report[0]);
            {
                PostgresCluster cluster;
                OnlineServer server({.verifier = true, .cluster = &cluster});
                const pid_t pids[3] = {cluster.pid(), server.apiPid(), server.verifierPid()};
                [[maybe_unused]] ssize_t n = ::write(report[1], pids, sizeof pids);
                if (end == End::Crashes) std::raise(SIGSEGV);
                if (end == End::IsKilled) std::raise(SIGKILL);
            }
            ::_exit(0);  // not exit(): this copy's statics are the test program's
        }
        ::close(report[1]);
        pid_t pids[3] = {-1, -1, -1};
        const bool told = ::read(report[0], pids, sizeof pids) == sizeof pids;
        ::close(report[0]);
        ::waitpid(program, nullptr, 0);
        ASSERT_TRUE(told) << "the forked program did not start its server";
        for (pid_t pid : pids) {
            ASSERT_GT(pid, 0) << "the forked program's server did not start";
            EXPECT_TRUE(goneWithin(pid, 30)) << "process " << pid << " outlived its test program";
            ::waitpid(pid, nullptr, WNOHANG);
        }
        removeTempDirsOf(program);
    }
    EXPECT_EQ(ourChildren(), before) << "something the forked programs started is still here";
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}
