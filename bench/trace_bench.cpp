// What --trace costs, on the shipped Stage01 for 10,000 frames at its frame
// rate, a line every frame (and every 10th), against the same run untraced:
// - whole runs of the game, as a player or a modder starts one, timed by the
//   CPU time the process used;
// - the frame loop alone inside one process, its assets already read, where
//   an untraced frame is only about a microsecond of work.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"
#include "platform/diag/ShortestFloat.hpp"
#include "platform/diag/Trace.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

extern char** environ;

using namespace platform;

namespace {

constexpr int FRAMES = 10000;
constexpr double STAGE_FRAME = 1.0 / 800;

// CPU seconds a run of the game took, from its start to its exit.
double gameRun(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {RS_GAME_BINARY,         "--headless", "--scene", "Stage01", "--frames",
                                     std::to_string(FRAMES), "--fixed-dt", "0.00125", "--seed",  "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return 0.0;
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0.0;
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void BM_GameRunTracedVsUntraced(benchmark::State& st) {
    std::string every = std::to_string(st.range(0));
    std::string file = (std::filesystem::temp_directory_path() / "rotorstorm-trace-bench.jsonl").string();
    std::vector<double> ta, tb, ratio;
    for (auto _ : st) {
        double a = gameRun({"--trace", file, "--trace-every", every});
        double b = gameRun({});
        ta.push_back(a);
        tb.push_back(b);
        if (a > 0 && b > 0) ratio.push_back(a / b);
    }
    std::filesystem::remove(file);
    st.counters["a_ms"] = medianOf(ta) * 1e3;
    st.counters["b_ms"] = medianOf(tb) * 1e3;
    st.counters["ratio"] = medianOf(ratio);
    const int64_t lines = FRAMES / st.range(0);  // FRAMES is a multiple of each range
    st.counters["line_us"] = (medianOf(ta) - medianOf(tb)) * 1e6 / static_cast<double>(lines);
}
BENCHMARK(BM_GameRunTracedVsUntraced)->Arg(1)->Arg(10)->Iterations(15)->Unit(benchmark::kMillisecond);

// The same run inside this process: reset, load the stage, play the frames,
// a trace line every `every` frames (0: none).
void play(int every) {
    state::resetSharedState();
    testing_support::TestWorld tw;
    tw->loadSceneNow("Stage01");
    std::ofstream sink("/dev/null");
    Trace trace;
    std::string lines;
    for (int f = 0; f < FRAMES; ++f) {
        tw->runFrame(STAGE_FRAME);
        if (every == 0 || (f + 1) % every != 0) continue;
        trace.line(tw.world(), state::writeSharedState, tw.log, lines);
        if (lines.size() < (1u << 20)) continue;
        sink << lines;
        lines.clear();
    }
    sink << lines;
}

void BM_FrameLoopTracedVsUntraced(benchmark::State& st) {
    int every = static_cast<int>(st.range(0));
    interleave(
        st, [every] { play(every); }, [] { play(0); });
}
BENCHMARK(BM_FrameLoopTracedVsUntraced)->Arg(1)->Arg(10)->Iterations(5)->Unit(benchmark::kMillisecond);

// The floats that trace lines of the stage write (those with a fraction: a
// whole one reads back as an integer), gathered once.
struct TraceFloats {
    std::vector<float> values;
    double perLine = 0;
};
const TraceFloats& traceFloats() {
    static const TraceFloats floats = [] {
        constexpr int LINES = 2000;
        state::resetSharedState();
        testing_support::TestWorld tw;
        tw->loadSceneNow("Stage01");
        Trace trace;
        TraceFloats out;
        auto walk = [&out](const nlohmann::json& j, auto& self) -> void {
            if (j.is_number_float())
                out.values.push_back(static_cast<float>(j.get<double>()));
            else if (j.is_structured())
                for (const auto& v : j) self(v, self);
        };
        for (int f = 0; f < LINES; ++f) {
            tw->runFrame(STAGE_FRAME);
            std::string line;
            trace.line(tw.world(), state::writeSharedState, tw.log, line);
            // The first line is a whole dump: later ones are what a line costs.
            if (f > 0) walk(nlohmann::json::parse(line), walk);
        }
        out.perLine = static_cast<double>(out.values.size()) / (LINES - 1);
        return out;
    }();
    return floats;
}

// Our shortest float text against fmt's on the floats trace lines write. fmt
// writes the same digits laid out its own way ("100000" where the dump has
// "1e+05", as std::to_chars writes), so it could only stand in for ours with
// a change of the dump's format.
void BM_TraceFloatsOursVsFmt(benchmark::State& st) {
    const TraceFloats& floats = traceFloats();
    std::vector<char> out(floats.values.size() * SHORTEST_ROOM);
    interleave(
        st,
        [&] {
            char* p = out.data();
            for (float v : floats.values) p = writeShortest(p, v);
            benchmark::DoNotOptimize(p);
            benchmark::ClobberMemory();
        },
        [&] {
            char* p = out.data();
            for (float v : floats.values) p = fmt::format_to(p, "{}", v);
            benchmark::DoNotOptimize(p);
            benchmark::ClobberMemory();
        });
    st.counters["floats_per_line"] = floats.perLine;
    auto n = static_cast<double>(floats.values.size());
    st.counters["ours_ns"] = st.counters["a_us"] * 1e3 / n;
    st.counters["fmt_ns"] = st.counters["b_us"] * 1e3 / n;
}
BENCHMARK(BM_TraceFloatsOursVsFmt)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.checkPair("Stage01 run, 10,000 frames traced every frame, vs untraced", "BM_GameRunTracedVsUntraced/1",
                       3.0);
    reporter.checkPair("Stage01 run, 10,000 frames traced every 10th frame, vs untraced",
                       "BM_GameRunTracedVsUntraced/10", 3.0);
    reporter.checkPair("Stage01 frame loop traced every frame, vs untraced", "BM_FrameLoopTracedVsUntraced/1", 3.0);
    reporter.checkPair("Stage01 frame loop traced every 10th frame, vs untraced", "BM_FrameLoopTracedVsUntraced/10",
                       3.0);
    // Ours is kept while it is the faster on what the trace writes.
    reporter.checkPair("the trace lines' floats as text, ours vs fmt", "BM_TraceFloatsOursVsFmt", 1.0);
    benchmark::Shutdown();
    return reporter.status();
}
