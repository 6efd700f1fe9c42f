// A recorded run replayed with the same seed and frame time must give the
// same state, checked by the checksum the dump keeps every 600th frame.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/diag/StateChecksum.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using namespace testing_support;

TEST(Determinism, ARecordedRunReplaysToTheSameChecksums) {
    auto dir = tempDir("replay");
    auto rec = dir / "run.txt";
    const std::vector<std::string> base = {"--assets",   fixture("player").string(),
                                           "--scene",    "PlayerStage",
                                           "--seed",     "5",
                                           "--fixed-dt", "0.004",
                                           "--frames",   "3000"};
    // Works on a copy of base, so the arguments of one run do not pile up in the next.
    auto withArgs = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = base;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // Plays the fixture's script and records it at the same time. The replays below get only the
    // recording.
    GameRun played = runGame(
        withArgs({"--input", (fixture("player") / "scenes/PlayerStage.input").string(), "--record", rec.string()}));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& expected = played.dump["checksums"];
    // One entry every 600 frames: 3000 / 600 = 5.
    ASSERT_EQ(expected.size(), 3000 / platform::CHECKSUM_EVERY);
    EXPECT_NE(expected.front()["checksum"], expected.back()["checksum"]) << "the checksum must see the state move";

    // Repeated because a result that varies between processes could match once by chance.
    for (int i = 0; i < 3; ++i) {
        GameRun replay = runGame(withArgs({"--input", rec.string()}));
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_EQ(replay.dump["checksums"], expected) << "replay " << i;
        // The checksums are samples; this compares the objects of the last frame value by value.
        EXPECT_EQ(replay.dump["objects"], played.dump["objects"]) << "replay " << i;
    }
}

// The player's best score is not play state: the same recording replays to the
// same checksums whatever the prefs file holds.
TEST(Determinism, TheChecksumLeavesThePrefsOut) {
    auto dir = tempDir("replay");
    std::filesystem::create_directories(dir / "best");
    std::ofstream(dir / "best/prefs.txt") << "rotorstorm-prefs 1\nTopScore 999999\nMus_Status 0\n";
    const std::vector<std::string> args = {"--assets",   fixture("player").string(),
                                           "--scene",    "PlayerStage",
                                           "--seed",     "5",
                                           "--fixed-dt", "0.004",
                                           "--frames",   "1200",
                                           "--input",    (fixture("player") / "scenes/PlayerStage.input").string()};
    GameRun fresh = runGame(args);
    // The same arguments as the fresh run; only the data folder with its prefs file differs.
    GameRun seasoned = runGame(args, dir / "best");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    ASSERT_EQ(seasoned.exitCode, 0) << seasoned.output;
    ASSERT_EQ(fresh.dump["checksums"].size(), 2u);
    // Shows that the file was really read. With equal prefs, equal checksums would prove nothing.
    EXPECT_NE(fresh.dump["prefs"], seasoned.dump["prefs"]);
    EXPECT_EQ(fresh.dump["checksums"], seasoned.dump["checksums"]);
}

// A run of any length keeps a bounded, evenly spaced trail, the same for the same run.
TEST(ChecksumTrail, StaysBoundedAndEvenlySpaced) {
    platform::ChecksumTrail trail, again;
    const uint64_t frames = 5'000'000;
    for (uint64_t f = 1; f <= frames; ++f) {
        // every() is asked again on each frame, so a spacing that widens as the trail fills takes
        // effect at once. A value kept from the start would add frames that no longer fit.
        if (f % trail.every() == 0) trail.add(f, f * 7);
        if (f % again.every() == 0) again.add(f, f * 7);
    }
    nlohmann::json kept = trail.json();
    EXPECT_LT(kept.size(), platform::ChecksumTrail::MAX_KEPT);
    // Thinning may drop about half of the entries, but not more.
    EXPECT_GT(kept.size(), platform::ChecksumTrail::MAX_KEPT / 2 - 1);
    uint64_t step = kept[0]["frame"].get<uint64_t>();
    // The first entry gives the spacing. With a step of 1200 the frames must be 1200, 2400, 3600
    // and so on, with no gap and no offset.
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i]["frame"].get<uint64_t>(), (i + 1) * step);
    // Both trails were fed the same values, so what they keep depends on the input alone.
    EXPECT_EQ(kept, again.json());
}
