// Any bytes as the preferences file: read or set aside, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/services/Prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = scratchDir("rs-prefs-fuzz");
    auto file = dir / "prefs.txt";
    std::filesystem::remove(dir / "prefs.txt.unreadable");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Prefs prefs(file);
    int32_t best = prefs.get("TopScore");
    prefs.set("TopScore", best + 1);
    if (platform::Prefs(file).get("TopScore") != best + 1) __builtin_trap();
    return 0;
}
