/*
 * Echoes every error to stderr, even past the limit, but keeps only the first MAX_ERRORS, stripped
 * of trailing newlines.
 */
#include "platform/core/Journal.hpp"

#include <cstdio>

namespace platform {

void Journal::error(std::string message) {
    std::fprintf(stderr, "%s", message.c_str());
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    if (errors_.size() < MAX_ERRORS) errors_.push_back({frame_, std::move(message)});
    else ++errorsDropped_;
}

}  // namespace platform
