/*
 * Runs one child at a time through posix_spawn, with its process id as the only state. The id is
 * positive from a successful start until poll or stop has dealt with the child's end, and start
 * refuses meanwhile. A child that has ended therefore still counts as running until one of them is
 * called.
 */
#include "platform/services/ChildProcess.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const fs::path& program, const std::vector<std::string>& args, const fs::path& logFile,
                         std::string& why) {
    if (pid_ > 0) {
        why = "a child is already running";
        return false;
    }
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers lead into the strings of `argv`, so they are taken after the last insertion,
    // which could move them.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of the log, so that errors share its descriptor and write position.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        why = program.string() + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

std::optional<int> ChildProcess::poll() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    // Still running, or interrupted before an answer: the id is kept for the next poll.
    if (r == 0 || (r < 0 && errno == EINTR)) return std::nullopt;
    pid_ = 0;
    if (r < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    pid_ = 0;
}

fs::path ownExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace platform
