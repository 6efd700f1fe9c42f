// Any bytes as the leaderboard database: opened or set aside, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/services/LocalGamesService.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = scratchDir("rs-board-fuzz");
    auto file = dir / "leaderboard.db";
    std::filesystem::remove(dir / "leaderboard.db.unreadable");
    std::filesystem::remove(dir / "leaderboard.db-journal");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::LocalGamesService games(file, "fuzz");
    games.signIn([](bool) {});
    games.reportScore(42, "main", [](bool) {});
    (void)games.top("main", 10);
    return 0;
}
