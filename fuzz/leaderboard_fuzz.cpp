// Any bytes as the leaderboard database: opened or set aside, never a crash,
// and a score reported afterwards is kept.
#include <cstdint>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/services/LocalGamesService.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = scratchDir("rs-board-fuzz");
    clearDir(dir);
    auto file = dir / "leaderboard.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::LocalGamesService games(file, "fuzz");
    bool signedIn = false;
    games.signIn([&](bool ok) { signedIn = ok; });
    bool kept = false;
    games.reportScore(42, "main", [&](bool ok) { kept = ok; });
    games.flush();
    if (signedIn && !kept) __builtin_trap();
    (void)games.top("main", 10);
    return 0;
}
