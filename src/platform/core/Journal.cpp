#include "platform/core/Journal.hpp"

#include <cstdio>

#include "platform/core/Printable.hpp"

namespace platform {

void Journal::error(std::string message) {
    // Past the cap a fault repeated every frame is counted, not printed: the
    // terminal would take longer than the frame.
    if (errors_.size() >= MAX_ERRORS) {
        if (errorsDropped_++ == 0) std::fprintf(stderr, "(more errors while playing are counted, not shown)\n");
        return;
    }
    std::string shown = printable(message);
    std::fprintf(stderr, "%s\n", shown.c_str());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    errors_.push_back({frame_, std::move(message)});
}

}  // namespace platform
