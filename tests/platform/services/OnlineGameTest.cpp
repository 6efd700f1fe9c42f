// The real game with an online board set, on loopback: offline it plays on
// and keeps every run in its outbox across restarts; killed in the middle of
// sending a run it loses nothing, and the run keeps the key it was sent with
// so the resend can never count twice.
#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Files.hpp"
#include "platform/services/OnlineGamesService.hpp"
#include "platform/services/Outbox.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::GameRun;
using testing_support::keptRuns;
using testing_support::runGame;
using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

// A loopback socket listening on a port of its own; `close` after `listen` stops taking calls.
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(bool listening) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0)
            << "no loopback port: " << std::strerror(errno);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        if (listening) {
            ::listen(fd, 4);
        } else {
            ::close(fd);
            fd = -1;
        }
    }
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

const std::vector<std::string> PILOT = {"--scene",    "Stage01", "--autopilot", "--seed", "3",
                                        "--fixed-dt", "0.005",   "--frames",    "600"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

TEST(OnlineGame, OfflineEveryRunWaitsInTheOutboxAcrossRestarts) {
    fs::path data = tempDir("online-game-offline") / "data";
    Listener nobody(false);
    for (int start = 1; start <= 2; ++start) {
        GameRun run = runGame(with(PILOT, {"--server", nobody.url()}), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["frame"], 600) << "the game plays every frame with its server away";
        Outbox box(data / OnlineGamesService::OUTBOX_FILE);
        auto waiting = box.list();
        ASSERT_EQ(waiting.size(), static_cast<std::size_t>(start)) << "each start's run, none lost";
        for (auto& w : waiting) EXPECT_GE(w.tries, 1) << "tried, then left to wait";
    }
    // What waits is the run as kept: the same bytes as its replay file.
    auto runs = keptRuns(data);
    ASSERT_EQ(runs.size(), 2u);
    std::string kept, why;
    ASSERT_TRUE(readRegularFile(runs[0], 64u << 20, kept, why)) << why;
    Outbox box(data / OnlineGamesService::OUTBOX_FILE);
    box.dueNow();
    auto first = box.nextDue(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->replay, kept);
    EXPECT_FALSE(fs::exists(data / OnlineGamesService::PLAYER_FILE)) << "no player made with no server";
}

TEST(OnlineGame, NoServerSetIsTheLocalGame) {
    fs::path data = tempDir("online-game-none") / "data";
    GameRun run = runGame(PILOT, data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / OnlineGamesService::OUTBOX_FILE));
    EXPECT_FALSE(fs::exists(data / OnlineGamesService::PLAYER_FILE));
    EXPECT_EQ(keptRuns(data).size(), 1u);
}

TEST(OnlineGame, KilledWhileSendingARunLosesNothing) {
    const std::string bin = testing_support::gameBinary();
    fs::path dir = tempDir("online-game-kill"), data = dir / "data";
    // A run flown offline waits in the outbox; the next start sends it at once.
    Listener nobody(false);
    ASSERT_EQ(runGame(with(PILOT, {"--server", nobody.url()}), data).exitCode, 0);
    std::string waitingKey = Outbox(data / OnlineGamesService::OUTBOX_FILE).list().at(0).key;
    // A server that takes the call and never answers: the send is under way when the kill comes.
    Listener silent(true);
    const std::string token(32, 'c');
    {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(data / OnlineGamesService::PLAYER_FILE,
                                        "{\"" + silent.url() + "\": {\"id\": 7, \"token\": \"" + token + "\"}}\n", why))
            << why;
    }
    // Played until killed.
    std::vector<std::string> args = {"--headless", "--scene",    "Stage01",    "--fixed-dt", "0.005",
                                     "--server",   silent.url(), "--data-dir", data.string()};
    fs::path log = dir / "output.txt";
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv = {const_cast<char*>(bin.c_str())};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    // Read the request until its whole header is in (bounded: 30 s).
    std::string request;
    int call = -1;
    for (int waited = 0; waited < 300 && request.find("\r\n\r\n") == std::string::npos; ++waited) {
        pollfd p{call >= 0 ? call : silent.fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        if (call < 0) {
            call = ::accept(silent.fd, nullptr, nullptr);
            continue;
        }
        char buf[4096];
        ssize_t n = ::read(call, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (call >= 0) ::close(call);
    ASSERT_NE(request.find("\r\n\r\n"), std::string::npos) << "no run was sent in 30 s: " << request;
    EXPECT_EQ(request.rfind("POST /v1/runs ", 0), 0u) << request;
    EXPECT_NE(request.find("Authorization: Bearer " + token), std::string::npos);
    EXPECT_NE(request.find("Idempotency-Key: " + waitingKey), std::string::npos)
        << "sent under the key it was kept with";

    auto left = Outbox(data / OnlineGamesService::OUTBOX_FILE).list();
    ASSERT_EQ(left.size(), 1u) << "the run being sent is still in the outbox";
    EXPECT_EQ(left[0].key, waitingKey) << "and will be sent again under the same key";
    EXPECT_EQ(left[0].refused, "");
    std::string output, why;
    readRegularFile(log, 1u << 20, output, why);
    EXPECT_EQ(output.find(token), std::string::npos) << "the token is never written out";
}

TEST(OnlineGame, QuittingWithASilentServerEndsAndKeepsTheRun) {
    fs::path data = tempDir("online-game-silent") / "data";
    Listener silent(true);  // takes calls (the kernel's backlog), never answers
    fs::create_directories(data);
    {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(
            data / OnlineGamesService::PLAYER_FILE,
            "{\"" + silent.url() + "\": {\"id\": 7, \"token\": \"" + std::string(32, 'd') + "\"}}\n", why))
            << why;
    }
    GameRun run = runGame(with(PILOT, {"--server", silent.url()}), data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto left = Outbox(data / OnlineGamesService::OUTBOX_FILE).list();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].refused, "") << "a send cut short is tried again, not given up";
}
