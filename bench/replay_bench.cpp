// What replays cost, on the shipped Stage01 flown by the pilot for 16,000
// frames at the stage's 800 frames a second with a player's jitter (1.1 to
// 1.4 ms a frame):
// - recording: the frame loop with every frame recorded (and checkpointed
//   each second) against the same loop unrecorded;
// - --verify's re-run of that run (the engine built, the scene loaded, every
//   check compared) against an unrecorded headless run of the same frames,
//   and its frames a second;
// - the replay file's size per minute of play;
// - seeking a 10-minute run flown by the pilot (to the ending, 480,000
//   frames) to its middle, 90% and its end from a fresh start, as a seek back does:
//   the engine built, the first scene loaded, every frame before re-run.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"
#include "app/Game.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/ReplayRun.hpp"
#include "platform/app/RunRecorder.hpp"
#include "platform/app/Verify.hpp"
#include "platform/core/Files.hpp"
#include "platform/scene/ContentHash.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int FRAMES = 16000;
constexpr int TEN_MINUTES = 480000;

std::vector<uint32_t> jitteredTicks(int frames) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> frame(0.0011, 0.0014);
    std::vector<uint32_t> t;
    for (int i = 0; i < frames; ++i) t.push_back(recordedTicks(frame(rng)));
    return t;
}

const std::vector<uint32_t>& jitteredTicks() {
    static const std::vector<uint32_t> ticks = jitteredTicks(FRAMES);
    return ticks;
}

Replay header(const Assets& assets, const GameHooks& game) {
    Replay r;
    r.gameVersion = game.version;
    r.contentHash = contentHash(assets);
    r.seed = 1;
    r.startScene = "Stage01";
    r.autopilot = true;
    return r;
}

// One flight from the stage on; with a recorder, every frame goes into it.
void fly(RunRecorder* recorder, const std::vector<uint32_t>& ticks = jitteredTicks()) {
    const GameHooks& game = game::hooks();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    game.engageAutopilot(tw.world());
    if (recorder) recorder->begin(tw.world());
    const std::vector<InputEvent> none;
    for (uint32_t frame : ticks) {
        double clockBefore = tw->time().clock();
        tw->input().beginFrame();
        tw->runFrame(frame * Replay::DELTA_TICK_SECONDS);
        if (recorder) recorder->frame(tw.world(), frame, none, clockBefore);
    }
    if (recorder) recorder->finish(tw.world());
}

void BM_RecordedVsUnrecordedFrames(benchmark::State& st) {
    auto dir = testing_support::tempDir("replay-bench");
    SaveProblems problems;
    const GameHooks& game = game::hooks();
    Assets assets = Assets::discover(std::nullopt);
    // The game makes the header once, at start (its content hash reads every
    // asset file): no part of what recording costs a frame.
    const Replay start = header(assets, game);
    interleave(
        st,
        [&] {
            RunRecorder recorder(start, dir, game, problems, std::make_shared<KeptRuns>());
            fly(&recorder);
        },
        [] { fly(nullptr); });
    st.counters["frame_ns_extra"] = (st.counters["a_us"] - st.counters["b_us"]) * 1e3 / FRAMES;
}
BENCHMARK(BM_RecordedVsUnrecordedFrames)->Iterations(7)->Unit(benchmark::kMillisecond);

// The replay of one recorded flight of `ticks`, as the game saved it.
Replay recordedFlight(const std::vector<uint32_t>& ticks) {
    auto dir = testing_support::tempDir("replay-bench-file");
    SaveProblems problems;
    const GameHooks& game = game::hooks();
    Assets assets = Assets::discover(std::nullopt);
    {
        RunRecorder recorder(header(assets, game), dir, game, problems, std::make_shared<KeptRuns>());
        fly(&recorder, ticks);
    }
    Replay r;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string bytes, why;
        if (readRegularFile(entry.path(), MAX_REPLAY_BYTES, bytes, why) && decodeReplay(bytes, r, why)) break;
    }
    return r;
}

const Replay& recordedFlight() {
    static const Replay replay = recordedFlight(jitteredTicks());
    return replay;
}

void BM_VerifyVsHeadlessRun(benchmark::State& st) {
    const GameHooks& game = game::hooks();
    Assets assets = Assets::discover(std::nullopt);
    AppConfig config;
    const Replay& replay = recordedFlight();
    bool matched = true;
    interleave(
        st,
        [&] {
            matched = matched && verifyReplay(replay, game, assets, config).outcome == VerifyResult::Outcome::Match;
        },
        [] { fly(nullptr); });
    if (!matched) st.SkipWithError("the recorded flight did not verify");
    st.counters["verify_fps"] = FRAMES / (st.counters["a_us"] * 1e-6);
    st.counters["headless_fps"] = FRAMES / (st.counters["b_us"] * 1e-6);
    std::string bytes = encodeReplay(replay);
    st.counters["file_kb_per_min"] = bytes.size() / 1024.0 / (replay.end.gameSeconds / 60.0);
}
BENCHMARK(BM_VerifyVsHeadlessRun)->Iterations(7)->Unit(benchmark::kMillisecond);

// A seek back: the re-run starts again as a watch does (a fresh engine, the
// start scene, the pilot when it flew) and runs every frame to `target`.
uint64_t seek(const Replay& replay, uint64_t target) {
    const GameHooks& game = game::hooks();
    static const Assets assets = Assets::discover(std::nullopt);
    AppOptions options = rerunOptions(replay);
    options.headless = true;
    ComponentRegistry registry;
    freshStart(game, registry);
    AppServices outside(options, assets, {}, AppConfig{});
    Engine engine(outside.services(), registry, assets);
    engine.world().loadSceneNow(replay.startScene);
    if (replay.autopilot) game.engageAutopilot(engine.world());
    ReplayRun run(replay, engine.world());
    while (run.played() < target && run.run(target - run.played()) > 0) {}
    return run.played();
}

const Replay& tenMinutes() {
    static const Replay replay = recordedFlight(jitteredTicks(TEN_MINUTES));
    return replay;
}

void BM_SeekTenMinuteRun(benchmark::State& st) {
    const Replay& replay = tenMinutes();
    const uint64_t target = replay.frames() * static_cast<uint64_t>(st.range(0)) / 100;
    for (auto _ : st)
        if (seek(replay, target) != target) st.SkipWithError("the seek fell short");
    st.counters["minutes"] = replay.end.gameSeconds / 60.0;
    st.counters["frames"] = static_cast<double>(target);
}
BENCHMARK(BM_SeekTenMinuteRun)->Arg(50)->Arg(90)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.checkPair("Stage01 frames recorded, vs unrecorded", "BM_RecordedVsUnrecordedFrames", 1.05);
    reporter.checkPair("Stage01 verified, vs an unrecorded headless run", "BM_VerifyVsHeadlessRun", 1.5);
    double fps = reporter.counter("BM_VerifyVsHeadlessRun", "verify_fps");
    reporter.check("Stage01 verify, microseconds a frame", fps > 0 ? 1e6 / fps : 0, 20.0, " us");
    reporter.check("Replay file, KB a minute of play", reporter.counter("BM_VerifyVsHeadlessRun", "file_kb_per_min"),
                   100.0, " KB");
    reporter.check("Seek to the middle of a 10-minute pilot's run, seconds",
                   reporter.time("BM_SeekTenMinuteRun/50") / 1e3, 2.0, " s");
    reporter.check("Seek to 90% of a 10-minute pilot's run, seconds", reporter.time("BM_SeekTenMinuteRun/90") / 1e3,
                   2.0, " s");
    reporter.check("Seek to the end of a 10-minute pilot's run, seconds",
                   reporter.time("BM_SeekTenMinuteRun/100") / 1e3, 2.0, " s");
    benchmark::Shutdown();
    return reporter.status();
}
