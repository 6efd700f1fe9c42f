#pragma once
// A program the tests start: a child of the test program that goes when its
// owner goes and, through the kernel's parent-death signal, when the test
// program dies first (a crash, CTest's kill on a time-out), so no server or
// cluster outlives the tests. Start it from a thread that outlives it: the
// kernel counts the starting thread's end as the parent's.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    struct Options {
        /// Where its stderr goes (and its stdout, unless piped); empty: nowhere.
        std::filesystem::path log = {};
        /// Its stdout on a pipe, for readLine.
        bool pipeStdout = false;
        /// Run as the owner of PostgreSQL clusters (clusterOwner).
        bool asClusterOwner = false;
        /// What asks it to stop; SIGKILL follows if it does not.
        int stopSignal = SIGTERM;
        /// What ends it when the test program dies first: SIGKILL, unless it
        /// has something to put away that a test after it would trip on.
        int deathSignal = SIGKILL;
    };

    /// Starts `args` (args[0] the program's path).
    ChildProcess(const std::vector<std::string>& args, const Options& options);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Stops it.
    ~ChildProcess();

    /// False when it could not be run at all; why() says why.
    bool started() const { return pid_ > 0; }
    const std::string& why() const { return why_; }
    pid_t pid() const { return pid_; }

    /// The next line of its stdout; none at its end or when none came `within`.
    std::optional<std::string> readLine(std::chrono::milliseconds within);
    /// Whether its stdout has reached its end: it closed it, or is exiting.
    bool outputEnded() const { return outputEnded_; }
    /// Whether it has not exited yet.
    bool running();
    /// Waits for it to exit; its exit status (-1 when a signal ended it).
    int wait();
    /// The stop signal, then SIGKILL if it is still there after a while; its status.
    int stop();

private:
    bool exitedWithin(std::chrono::milliseconds within);
    pid_t pid_ = -1;
    int out_ = -1;
    int stopSignal_ = SIGTERM;
    std::string buffered_;
    std::string why_;
    bool outputEnded_ = false;
    bool waited_ = false;
    int status_ = -1;
};

/// A run to its end (initdb, migrate), as ChildProcess runs it; its exit status.
int runToEnd(const std::vector<std::string>& args, const ChildProcess::Options& options);

/// The user PostgreSQL runs as: this one, but as root (which PostgreSQL
/// refuses) the postgres user; none when root and there is no such user.
struct ClusterOwner {
    bool found = false;
    uid_t uid = 0;
    gid_t gid = 0;
};
ClusterOwner clusterOwner();

/// The last `lines` lines of a log, for a failure that says why.
std::string tailOf(const std::filesystem::path& log, int lines = 8);

}  // namespace testing_support
