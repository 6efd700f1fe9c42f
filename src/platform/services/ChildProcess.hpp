#pragma once
// A program run beside the game (the stage editor's pilot proof): started
// without a shell, watched without waiting, and ended with the game's object.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// A child still running is killed and reaped.
    ~ChildProcess();

    /// Starts `program` with `args` (no shell), its output into `logFile`.
    /// False (with `why`) when it could not start; one child at a time.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& logFile, std::string& why);
    /// Never blocks: the exit status once the child has ended (-1 when a
    /// signal ended it), nothing while it runs or when none was started.
    std::optional<int> poll();
    bool running() const { return pid_ > 0; }
    /// Kills the child, if one runs, and reaps it.
    void stop();

private:
    pid_t pid_ = 0;
};

/// This program's own binary, to run again as a child.
std::filesystem::path ownExecutable();

}  // namespace platform
