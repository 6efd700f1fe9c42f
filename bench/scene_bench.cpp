// A scene swap as the game makes it, for every shipped scene, the first time
// a run shows it: the frame end that swaps it in, then the next frame
// (starts, update, drawing the new sprites). It must fit a 60 Hz frame.
// The game stages the next scene and draws its sprites while a load screen
// shows (the title's button squeezes for 0.75 s, a cleared stage waits 4 s);
// the run through every scene does the same for the shortest of those
// waits. A cold swap, straight after start-up with nothing made ahead, is
// shown beside it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include <cstdio>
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

// Frames of the running scene as the game runs them, drawn.
void frame(testing_support::TestWorld& tw, Renderer& renderer) {
    tw->input().beginFrame();
    tw->update(FRAME);
    renderer.draw(tw.world(), {});
    SDL_RenderFlush(display().renderer());
    renderer.endFrame(tw->time().clock());
    tw->endFrame();
}

// The load screen's wait: frames of the running scene while `scene` is made
// ready, for at most the title button's 0.75 s.
void prepare(testing_support::TestWorld& tw, Renderer& renderer, const std::string& scene) {
    tw->prepareScene(scene);
    const auto waits = static_cast<int>(0.75 / FRAME);
    uint64_t before = tw->scenesPrepared();
    for (int i = 0; i < waits; ++i) {
        // Staged at a frame's end, its sprites are asked for by the next frame's drawing.
        bool staged = tw->scenesPrepared() != before;
        frame(tw, renderer);
        if (staged && renderer.sprites().preparing() == 0) break;
    }
}

// Seconds of the swap into `scene` from whatever runs in `tw`.
double swap(testing_support::TestWorld& tw, Renderer& renderer, const std::string& scene) {
    // The running scene's last frame, drawn and shown before its end swaps.
    tw->input().beginFrame();
    tw->update(FRAME);
    renderer.draw(tw.world(), {});
    SDL_RenderFlush(display().renderer());
    tw->loadScene(scene);
    double t0 = threadSeconds();
    tw->endFrame();
    frame(tw, renderer);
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
// is that scene's first showing, made ready during the wait before it, with
// what earlier scenes read kept.
void BM_RunThroughEveryScene(benchmark::State& st) {
    std::map<std::string, std::vector<double>> times;
    for (auto _ : st) {
        testing_support::TestWorld tw;
        Renderer renderer(display().renderer(), *tw.assets);
        tw.loadJson(EMPTY);
        for (const char* scene : SCENES) {
            prepare(tw, renderer, scene);
            times[scene].push_back(swap(tw, renderer, scene));
        }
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
    // Only the first scene of a run (the splash) comes in cold; the others are shown for comparison.
    reporter.check("cold swap into Splash just after start-up, median of 5",
                   reporter.counter("BM_ColdSceneSwap/Splash", "swap_ms"), 16.0, " ms");
    for (const char* scene : SCENES)
        std::printf("cold swap into %s just after start-up (nothing made ahead), median of 5: %.2f ms\n", scene,
                    reporter.counter("BM_ColdSceneSwap/" + std::string(scene), "swap_ms"));
    benchmark::Shutdown();
    return reporter.status();
}
