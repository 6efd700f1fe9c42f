// Any bytes as the preferences file: read line by line or set aside, never a
// crash; a value set afterwards is on disk once the writer is done.
#include <cstdint>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/settings/Prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = scratchDir("rs-prefs-fuzz");
    clearDir(dir);
    auto file = dir / "prefs.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Prefs prefs(file);
    int32_t best = prefs.get("TopScore");
    int32_t next = best == INT32_MAX ? 0 : best + 1;
    prefs.set("TopScore", next);
    prefs.flush();
    platform::Prefs again(file);
    if (again.get("TopScore") != next || again.all() != prefs.all()) __builtin_trap();
    return 0;
}
