// What --trace costs: the shipped Stage01 played for 10,000 frames at its
// frame rate, a trace line written every frame, against the same run untraced.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"
#include "platform/app/Trace.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int FRAMES = 10000;
constexpr double STAGE_FRAME = 1.0 / 800;

// A whole run as the binary does it: reset, load the stage, play the frames,
// a trace line every `every` frames (0: none).
void play(int every) {
    state::resetSharedState();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    std::ofstream sink("/dev/null");
    Trace trace;
    std::string line;
    for (int f = 0; f < FRAMES; ++f) {
        tw->runFrame(STAGE_FRAME);
        if (every == 0 || (f + 1) % every != 0) continue;
        line.clear();
        trace.line(tw.world(), state::writeSharedState, tw.log, line);
        sink << line;
    }
}

void BM_TracedVsUntracedStage01(benchmark::State& st) {
    int every = static_cast<int>(st.range(0));
    interleave(st, [every] { play(every); }, [] { play(0); });
}
BENCHMARK(BM_TracedVsUntracedStage01)->Arg(1)->Arg(10)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.checkPair("Stage01, 10,000 frames traced every frame, vs untraced", "BM_TracedVsUntracedStage01/1", 3.0);
    reporter.checkPair("Stage01, 10,000 frames traced every 10th frame, vs untraced", "BM_TracedVsUntracedStage01/10",
                       3.0);
    benchmark::Shutdown();
    return reporter.status();
}
namespace {
void BM_Frozen(benchmark::State& st) {
    state::resetSharedState();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    for (int f = 0; f < 2000; ++f) tw->runFrame(STAGE_FRAME);
    Trace trace;
    std::string line;
    for (auto _ : st) {
        line.clear();
        trace.line(tw.world(), state::writeSharedState, tw.log, line);
    }
    st.counters["bytes"] = line.size();
}
BENCHMARK(BM_Frozen)->Iterations(300)->Unit(benchmark::kMicrosecond);
void BM_FrameOnly(benchmark::State& st) {
    state::resetSharedState();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    for (auto _ : st) tw->runFrame(STAGE_FRAME);
}
BENCHMARK(BM_FrameOnly)->Iterations(10000)->Unit(benchmark::kMicrosecond);
void BM_FrameAndLine(benchmark::State& st) {
    state::resetSharedState();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    Trace trace;
    std::string line;
    for (auto _ : st) {
        tw->runFrame(STAGE_FRAME);
        line.clear();
        trace.line(tw.world(), state::writeSharedState, tw.log, line);
    }
}
BENCHMARK(BM_FrameAndLine)->Iterations(3000)->Unit(benchmark::kMicrosecond);
}
