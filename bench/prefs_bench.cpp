// What a new best score costs the frame thread: the whole prefs file written
// with two fsyncs on the caller (how it once was), against Prefs::set, which
// hands the write to the writer thread. Real time, on the temp folder's disk.
#include <benchmark/benchmark.h>

#include "RatioReporter.hpp"

#include "platform/core/Files.hpp"
#include "platform/settings/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

void BM_WriteOnTheCaller(benchmark::State& st) {
    auto file = testing_support::tempDir("prefs-bench") / "prefs.txt";
    int32_t v = 0;
    for (auto _ : st) {
        std::string text = std::string(Prefs::HEADER) + "\nTopScore " + std::to_string(++v) + "\nend 1\n";
        std::string why;
        benchmark::DoNotOptimize(writeFileAtomically(file, text, why));
    }
}
BENCHMARK(BM_WriteOnTheCaller)->UseRealTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_PrefsSet(benchmark::State& st) {
    auto file = testing_support::tempDir("prefs-bench") / "prefs.txt";
    Prefs prefs(file);
    int32_t v = 0;
    for (auto _ : st) prefs.set("TopScore", ++v);
    prefs.flush();  // after the timed loop: the writes themselves are the writer's
}
BENCHMARK(BM_PrefsSet)->UseRealTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.check("a new best score on the frame thread, µs", reporter.time("BM_PrefsSet"), 20.0, " µs");
    benchmark::Shutdown();
    return reporter.status();
}
