// A test that runs the game fails when the game is not there: CTest names the
// binary it built, and a missing or wrong one is said, never skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

TEST(GameBinary, CTestNamesItAndAMissingOneFailsTheTestThatAsked) {
    const std::string built = testing_support::gameBinary();
    const auto dir = testing_support::tempDir("game-binary");
    std::ofstream(dir / "notes.txt") << "not a program\n";
    struct Case {
        std::optional<std::string> value;  // none: unset
        const char* said;
    } cases[] = {
        {std::nullopt, "RS_BINARY is not set"},           {"", "RS_BINARY is not set"},
        {(dir / "rotorstorm").string(), "is no program"}, {dir.string(), "is no program"},
        {(dir / "notes.txt").string(), "is no program"},
    };
    for (const Case& c : cases) {
        if (c.value)
            ::setenv("RS_BINARY", c.value->c_str(), 1);
        else
            ::unsetenv("RS_BINARY");
        std::string message;
        try {
            testing_support::gameBinary();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.said), std::string::npos) << (c.value ? *c.value : "unset") << ": " << message;
        EXPECT_THROW(testing_support::runGame({"--frames", "1"}), std::runtime_error)
            << "runs go through the same check";
    }
    ::setenv("RS_BINARY", built.c_str(), 1);
}

}  // namespace
