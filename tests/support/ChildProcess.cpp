/*
 * Starts a program with fork and exec, hands out its piped stdout line by line and ends it. The
 * constructor settles the user, log file, pipes and argument vector before the fork, then learns
 * over a close-on-exec pipe whether the exec worked. From there pid_, waited_ and status_ hold the
 * child's state. Both running and wait may reap the child, and whichever does so records the
 * status, so that stop and the destructor can be called after either.
 */
#include "support/ChildProcess.hpp"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// A failure in the child is reported as its errno on `report` (close-on-exec,
// so a good exec reports nothing).
[[noreturn]] void failIn(int report) {
    // Copied before the write, which may change errno itself.
    int e = errno;
    [[maybe_unused]] ssize_t n = ::write(report, &e, sizeof e);
    ::_exit(127);
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void becomeChild(const std::vector<char*>& argv, const ChildProcess::Options& o, const ClusterOwner& owner,
                              pid_t parent, int out, int log, int report) {
    // The descriptors made by dup2 do not inherit close-on-exec, so 0, 1 and 2 stay open in the
    // program while the originals close at the exec.
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ::dup2(null, 0);
    ::dup2(out >= 0 ? out : log >= 0 ? log : null, 1);
    ::dup2(log >= 0 ? log : null, 2);
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (o.asClusterOwner && owner.uid != ::getuid() && (::setgid(owner.gid) != 0 || ::setuid(owner.uid) != 0))
        failIn(report);
    // After setuid, which clears it; and the parent may already be gone.
    if (::prctl(PR_SET_PDEATHSIG, o.deathSignal) != 0) failIn(report);
    // A parent that died before the prctl call triggers no signal, but the child then has another
    // parent, so the pids differ.
    if (::getppid() != parent) ::_exit(1);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails, since a good exec does not return.
    failIn(report);
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ClusterOwner clusterOwner() {
    if (::geteuid() != 0) return {true, ::getuid(), ::getgid()};
    const passwd* pw = ::getpwnam("postgres");
    if (!pw) return {};
    return {true, pw->pw_uid, pw->pw_gid};
}

ChildProcess::ChildProcess(const std::vector<std::string>& args, const Options& options)
    : stopSignal_(options.stopSignal) {
    // Looked up here and not in the child, because getpwnam is not async-signal-safe.
    const ClusterOwner owner = options.asClusterOwner ? clusterOwner() : ClusterOwner{true, ::getuid(), ::getgid()};
    if (!owner.found) {
        why_ = "running as root, and there is no postgres user to run PostgreSQL as (it refuses root)";
        return;
    }
    int log = -1;
    // Opened for appending, so a later run that names the same log adds to it instead of wiping
    // it.
    if (!options.log.empty() &&
        (log = ::open(options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) < 0) {
        why_ = "cannot open " + options.log.string() + ": " + std::strerror(errno);
        return;
    }
    int out[2] = {-1, -1}, report[2];
    if ((options.pipeStdout && ::pipe2(out, O_CLOEXEC) != 0) || ::pipe2(report, O_CLOEXEC) != 0) {
        why_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Taken before the fork so the child can compare it with what getppid tells it.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) becomeChild(argv, options, owner, parent, out[1], log, report[1]);
    // The parent must drop its copies of the write ends. With them open, the read of the report
    // below would never see an end after a good exec, and readLine would never see the end of
    // stdout.
    if (log >= 0) ::close(log);
    ::close(report[1]);
    if (options.pipeStdout) ::close(out[1]);
    out_ = out[0];
    if (pid < 0) {
        why_ = std::string("cannot fork: ") + std::strerror(errno);
        ::close(report[0]);
        return;
    }
    int error = 0;
    // Blocks until the exec closes the child's end, which reads as 0 bytes, or until failIn sends
    // a whole int.
    const bool failed = ::read(report[0], &error, sizeof error) == sizeof error;
    ::close(report[0]);
    pid_ = pid;
    if (failed) {
        // Reaps the failed child while pid_ still names it; only then does pid_ go back to -1,
        // which makes started() false.
        wait();
        pid_ = -1;
        why_ = "cannot run " + args[0] + ": " + std::strerror(error);
    }
}

ChildProcess::~ChildProcess() {
    stop();
    if (out_ >= 0) ::close(out_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        // Whole lines already buffered are handed out first, one per call, without touching the
        // pipe. If one read brings "a\nb\n", this call returns "a" and the next one "b".
        if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        // Worked out anew each round, so a line that arrives in pieces cannot stretch the wait
        // past `within`.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        if (out_ < 0 || left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buf[512];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        // A read error counts as the end of the output, just as 0 bytes does.
        if (n <= 0) {
            outputEnded_ = true;
            return std::nullopt;
        }
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::running() {
    if (pid_ <= 0 || waited_) return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child lives. Getting its pid back means it is now
    // reaped, so the status must be kept here: it cannot be asked for again.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    waited_ = true;
    status_ = exitStatus(status);
    return false;
}

int ChildProcess::wait() {
    if (pid_ > 0 && !waited_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = exitStatus(status);
        waited_ = true;
    }
    return status_;
}

bool ChildProcess::exitedWithin(std::chrono::milliseconds within) {
    // A pidfd turns readable when the process exits but does not reap it, so the status is still
    // there for wait() to collect.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (fd < 0) return !running();
    pollfd p{fd, POLLIN, 0};
    const bool exited = ::poll(&p, 1, static_cast<int>(within.count())) > 0;
    ::close(fd);
    return exited;
}

int ChildProcess::stop() {
    // A child already reaped gets no signal, since its pid may belong to another process by now.
    if (!running()) return status_;
    ::kill(pid_, stopSignal_);
    // A server that ignores its stop signal must not hang the suite.
    if (!exitedWithin(std::chrono::seconds(20))) ::kill(pid_, SIGKILL);
    return wait();
}

int runToEnd(const std::vector<std::string>& args, const ChildProcess::Options& options) {
    ChildProcess p(args, options);
    // A program that could not be started gives -1 too, the same as one ended by a signal.
    return p.started() ? p.wait() : -1;
}

std::string tailOf(const std::filesystem::path& log, int lines) {
    std::ifstream in(log);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        // Holds no more than `lines` lines at a time, however long the log: with 2, a log of a, b,
        // c ends as b, c.
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string out;
    for (const std::string& l : last) out += "\n  " + l;
    return out.empty() ? " (" + log.string() + " is empty)" : out;
}

}  // namespace testing_support
