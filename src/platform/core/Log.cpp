/*
 * Keeps each logged line in memory and, when echoing, flushes it to stdout at once.
 */
#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform {

void Log::line(const std::string& text) {
    lines_.push_back(text);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

}  // namespace platform
