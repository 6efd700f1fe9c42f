// A recorded session replayed with the same seed and frame time must give the
// same state, checked by the checksum the dump keeps every 600th frame.
#include <gtest/gtest.h>

#include "platform/app/StateChecksum.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using namespace testing_support;

// Plays 3000 frames of PlayerStage from the fixture's scripted input while recording them, then
// feeds the recording back three times with the same seed and step. Every replay must give the
// same list of checksums and the same final objects as the first run.
TEST(Determinism, ARecordedRunReplaysToTheSameChecksums) {
    if (!haveGameBinary()) GTEST_SKIP() << "RS_BINARY is set by CTest";
    auto dir = tempDir("replay");
    auto rec = dir / "session.txt";
    const std::vector<std::string> base = {"--assets", fixture("player").string(), "--scene", "PlayerStage", "--seed", "5",
                                           "--fixed-dt", "0.004", "--frames", "3000"};
    auto withArgs = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = base;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    GameRun played = runGame(withArgs({"--input", (fixture("player") / "scenes/PlayerStage.input").string(), "--record", rec.string()}));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& expected = played.dump["checksums"];
    // One checksum every 600 frames makes 5 entries. This is asserted first because front() and
    // back() need a list that is not empty.
    ASSERT_EQ(expected.size(), 3000 / platform::CHECKSUM_EVERY);
    // A checksum that never changed would match in any replay and prove nothing.
    EXPECT_NE(expected.front()["checksum"], expected.back()["checksum"]) << "the checksum must see the state move";

    for (int i = 0; i < 3; ++i) {
        GameRun replay = runGame(withArgs({"--input", rec.string()}));
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_EQ(replay.dump["checksums"], expected) << "replay " << i;
        EXPECT_EQ(replay.dump["objects"], played.dump["objects"]) << "replay " << i;
    }
}
