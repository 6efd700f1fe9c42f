// The api stops when told, however soon after it starts: systemd, a deploy
// script or a test may send SIGTERM the moment it says it listens.
#include <gtest/gtest.h>

#include <fstream>

#include "support/OnlineServer.hpp"
#include "support/TestWorld.hpp"

using namespace testing_support;

TEST(ApiStop, ASigtermRightAfterStartStopsIt) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    const auto dir = tempDir("api-stop");
    std::ofstream(dir / "admin-token") << s.adminToken() << "\n";
    const std::vector<std::string> args = {
        serverBinary(), "api",  "--listen",           "127.0.0.1:0",
        "--db",         s.db(), "--admin-token-file", (dir / "admin-token").string()};
    // Before its accept loop ran, a stop used to go unheard: tried a few times to meet that moment.
    for (int i = 0; i < 5; ++i) {
        ChildProcess api(args, {.log = dir / "api.log", .pipeStdout = true});
        ASSERT_TRUE(api.started()) << api.why();
        const auto line = api.readLine(std::chrono::seconds(30));
        ASSERT_TRUE(line && line->starts_with("rotorstorm-server api: listening on 127.0.0.1:"))
            << tailOf(dir / "api.log");
        EXPECT_EQ(api.stop(), 0) << "try " << i << ": SIGTERM was not heard, SIGKILL had to end it";
    }
}
