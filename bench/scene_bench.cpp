// A scene swap as the game makes it, for every shipped scene, the first time
// a run shows it: the frame end that loads it, then the next frame (starts,
// update, drawing the new sprites). Each must fit a 60 Hz frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include <map>
#include <memory>

#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

const char* const SCENES[] = {"Splash", "Tite_New", "Demo", "Stage01", "Stage02", "Stage03",
                              "Stage04", "Stage05", "Stage06", "Ending"};
constexpr double FRAME = 0.00125;

Display& display() {
    static Display d(Display::Options{true});
    return d;
}

// Seconds of the swap into `scene` from whatever runs in `tw`.
double swap(testing_support::TestWorld& tw, Renderer& renderer, const std::string& scene) {
    tw->input().beginFrame();
    tw->update(FRAME);
    renderer.draw(tw.world(), {});
    tw->loadScene(scene);
    double t0 = threadSeconds();
    tw->endFrame();
    tw->input().beginFrame();
    tw->update(FRAME);
    renderer.draw(tw.world(), {});
    SDL_RenderFlush(display().renderer());
    renderer.endFrame(tw->time().clock());
    tw->endFrame();
    return threadSeconds() - t0;
}

const char* const EMPTY = R"({"objects": [{"tag": "MainCamera", "components": [{"type": "Camera"}]}]})";

// The first time a run shows `scene`, straight after start-up: nothing is read yet.
void BM_ColdSceneSwap(benchmark::State& st, const char* scene) {
    std::vector<double> times;
    for (auto _ : st) {
        testing_support::TestWorld tw;
        Renderer renderer(display().renderer(), *tw.assets);
        tw.loadJson(EMPTY);
        times.push_back(swap(tw, renderer, scene));
    }
    st.counters["swap_ms"] = medianOf(times) * 1000.0;
    st.counters["max_ms"] = *std::max_element(times.begin(), times.end()) * 1000.0;
}

// One run through every scene in the order a player meets them; each swap
// is that scene's first showing, with what earlier scenes read kept.
void BM_RunThroughEveryScene(benchmark::State& st) {
    std::map<std::string, std::vector<double>> times;
    for (auto _ : st) {
        testing_support::TestWorld tw;
        Renderer renderer(display().renderer(), *tw.assets);
        tw.loadJson(EMPTY);
        for (const char* scene : SCENES) times[scene].push_back(swap(tw, renderer, scene));
    }
    for (auto& [scene, t] : times) st.counters[scene] = medianOf(t) * 1000.0;
}
BENCHMARK(BM_RunThroughEveryScene)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const char* scene : SCENES)
        benchmark::RegisterBenchmark(("BM_ColdSceneSwap/" + std::string(scene)).c_str(), BM_ColdSceneSwap, scene)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* scene : SCENES)
        reporter.check(std::string("swap into ") + scene + " in a run through every scene, median of 5",
                       reporter.counter("BM_RunThroughEveryScene", scene), 16.0, " ms");
    for (const char* scene : SCENES)
        reporter.check(std::string("cold swap into ") + scene + " just after start-up, median of 5",
                       reporter.counter("BM_ColdSceneSwap/" + std::string(scene), "swap_ms"), 16.0, " ms");
    benchmark::Shutdown();
    return reporter.status();
}
