// Any bytes as a replay file: read whole or refused with a reason, never more.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/Replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Replay replay;
    std::string why;
    if (!platform::decodeReplay(std::string_view(reinterpret_cast<const char*>(data), size), replay, why)) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    // What was read writes back as a file that reads to the same bytes again.
    std::string again = platform::encodeReplay(replay);
    platform::Replay reread;
    if (!platform::decodeReplay(again, reread, why) || platform::encodeReplay(reread) != again) __builtin_trap();
    return 0;
}
