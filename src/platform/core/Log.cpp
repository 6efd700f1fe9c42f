/*
 * Stores each line unescaped, then, when echo is on, writes it with control bytes escaped and
 * flushes stdout.
 */
#include "platform/core/Log.hpp"

#include <cstdio>

#include "platform/core/Printable.hpp"

namespace platform {

void Log::line(const std::string& text) {
    lines_.push_back(text);
    if (echo_) {
        std::string shown = printable(text);
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

}  // namespace platform
