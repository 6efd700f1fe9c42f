// Any bytes as a scripted-input file: events or errors with line numbers.
#include <cstdint>
#include <string>

#include "platform/input/ScriptedInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LoadErrors errors;
    auto script =
        platform::ScriptedInput::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", errors);
    // Whatever parsed must write back as lines that parse to the same events.
    std::string again;
    for (auto& e : script.events()) again += e.str() + "\n";
    platform::LoadErrors errors2;
    auto reparsed = platform::ScriptedInput::parse(again, "again.txt", errors2);
    if (!errors2.empty() || reparsed.events().size() != script.events().size()) __builtin_trap();
    return 0;
}
