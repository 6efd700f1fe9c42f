// `rotorstorm --check` loads every shipped scene and prefab and exits 0 only
// when none has an error.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "support/GameRun.hpp"

TEST(ShippedAssets, CheckPasses) {
    std::string cmd = testing_support::gameBinary() + " --check 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    int rc = pclose(p);
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << out;
    EXPECT_NE(out.find("all scenes and prefabs load"), std::string::npos) << out;
}
