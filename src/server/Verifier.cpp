#include "server/Verifier.hpp"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "platform/app/Verify.hpp"
#include "platform/input/Replay.hpp"
#include "server/Db.hpp"
#include "server/Schema.hpp"
#include "server/StageScores.hpp"

namespace server {
namespace {

std::atomic<bool> stopping{false};

void writeAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

// The child's answer: "<outcome> <score>\n<message>".
std::string rerunInChild(const platform::Replay& replay, const platform::GameHooks& game,
                         const platform::Assets& assets, const platform::AppConfig& config, int cpuSeconds,
                         bool& ended) {
    int fds[2];
    ended = false;
    if (::pipe(fds) != 0) return "";
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return "";
    }
    if (child == 0) {
        ::close(fds[0]);
        rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        platform::VerifyResult r = platform::verifyReplay(replay, game, assets, config);
        writeAll(fds[1], fmt::format("{} {}\n{}", static_cast<int>(r.outcome), r.score, r.message));
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    // The CPU limit ends a busy child; the wall-clock limit one that sleeps or is starved.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(cpuSeconds * 4 + 10);
    for (char buf[4096];;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        int ready = left.count() <= 0 ? 0 : ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;  // a SIGTERM: this run is finished first
        if (ready <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

}  // namespace

Verdict judge(const std::string& bytes, const platform::GameHooks& game, const platform::Assets& assets,
              const platform::AppConfig& config, const VerifyLimits& limits) {
    Verdict v;
    platform::Replay replay;
    std::string why;
    if (!platform::decodeReplay(bytes, replay, why)) {
        v.reason = "not a replay: " + why;
        return v;
    }
    if (replay.frames() > limits.maxFrames) {
        v.reason = fmt::format("{} frames: longer than the {} re-run", replay.frames(), limits.maxFrames);
        return v;
    }
    if (!replay.end.complete || replay.end.runStartFrame == 0) {
        v.reason = "not a finished run";
        return v;
    }
    if (auto refused = platform::whyNotRerun(replay, game, assets)) {
        v.reason = "not re-run here: " + *refused;
        return v;
    }
    bool ended = false;
    std::string answer = rerunInChild(replay, game, assets, config, limits.cpuSeconds, ended);
    int outcome = -1, score = 0;
    auto nl = answer.find('\n');
    if (!ended || nl == std::string::npos || std::sscanf(answer.c_str(), "%d %d", &outcome, &score) != 2) {
        v.reason = fmt::format("the re-run did not finish within {} CPU seconds", limits.cpuSeconds);
        return v;
    }
    const std::string message = answer.substr(nl + 1);
    v.score = score;
    switch (static_cast<platform::VerifyResult::Outcome>(outcome)) {
        case platform::VerifyResult::Outcome::Match:
            v.accepted = true;
            v.reason = message;
            v.stages = replay.end.stages;
            v.stageScores = stageScores(replay);
            break;
        case platform::VerifyResult::Outcome::Mismatch: v.reason = "does not verify: " + message; break;
        case platform::VerifyResult::Outcome::Refused: v.reason = "not re-run here: " + message; break;
    }
    return v;
}

namespace {

// One claim, re-run and verdict. False when the queue was empty.
bool workOne(Db& db, const VerifierOptions& o, const platform::GameHooks& game, const platform::Assets& assets,
             const platform::AppConfig& config) {
    db.execute("BEGIN");
    try {
        Rows claim = db.run("claim_run");
        if (claim.size() == 0) {
            db.execute("ROLLBACK");
            return false;
        }
        const long long id = claim.integer(0, 0), player = claim.integer(0, 1);
        Rows bytes = db.run("run_replay_any", {number(id)}, true);
        Verdict v = judge(bytes.get(0, 0), game, assets, config, o.limits);
        if (!v.accepted) {
            db.run("reject_run", {number(id), text(v.reason), number(v.score)});
        } else {
            Rows at = db.run("accept_run", {number(id), text(v.reason), number(v.score), number(v.stages)});
            const std::string verified = at.get(0, 0);
            auto enter = [&](const std::string& board, int32_t score) {
                std::vector<Param> p = {number(id),    text(board),      number(player),
                                        number(score), number(v.stages), text(verified)};
                db.run("add_entry", p);
                p.erase(p.begin());
                p.insert(p.begin() + 2, number(id));  // board, player, run, score, stages, verified
                db.run("offer_best", p);
            };
            enter("game", v.score);
            for (const auto& [stage, score] : v.stageScores) enter(stage, score);
        }
        db.execute("COMMIT");
    } catch (...) {
        if (db.ok()) db.execute("ROLLBACK");
        throw;
    }
    return true;
}

}  // namespace

int runVerifier(const VerifierOptions& o, const platform::GameHooks& game, const platform::Assets& assets,
                const platform::AppConfig& config) {
    std::signal(SIGTERM, [](int) { stopping = true; });
    std::signal(SIGINT, [](int) { stopping = true; });
    std::unique_ptr<Db> db;
    while (!stopping) {
        try {
            if (!db || !db->ok()) {
                db.reset();
                db = std::make_unique<Db>(o.conninfo);
                prepareStatements(*db);
            }
            if (workOne(*db, o, game, assets, config)) continue;
            if (o.untilEmpty) return 0;
        } catch (const DbError& e) {
            std::fprintf(stderr, "rotorstorm-server verify: %s\n", e.what());
            if (o.untilEmpty) return 1;
        }
        // The queue was empty or the database away: look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

}  // namespace server
