#pragma once
#include <string>
#include <vector>

namespace platform {

/// The game's log: each line goes to stdout (unless quiet) and is kept for the dump.
class Log {
public:
    explicit Log(bool echo = true) : echo_(echo) {}
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    bool echo_;
    std::vector<std::string> lines_;
};

}  // namespace platform
