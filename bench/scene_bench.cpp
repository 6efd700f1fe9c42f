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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

const char* const SCENES[] = {"Splash",  "Tite_New", "Demo",    "Stage01", "Stage02",
                              "Stage03", "Stage04",  "Stage05", "Stage06", "Ending"};
constexpr double FRAME = 0.00125;

Display& display() {
    static Display d(Display::Options{true});
    return d;
}

// Wall time: a frame that waits for the worker waits.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

// What making a scene ready costs the frames of the wait before it.
struct Wait {
    double staging = 0;  // the longest frame end that stages part of the scene
    double copy = 0;     // the longest frame end that fills textures
    int frames = 0;
};

// The load screen's wait: frames of the running scene while `scene` is made
// ready, for at most the title button's 0.75 s, paced as the game paces
// them (the scene file is parsed off the frame thread meanwhile).
Wait prepare(testing_support::TestWorld& tw, Renderer& renderer, const std::string& scene) {
    Wait wait;
    tw->prepareScene(scene);
    const auto waits = static_cast<int>(0.75 / FRAME);
    auto next = std::chrono::steady_clock::now();
    for (; wait.frames < waits; ++wait.frames) {
        next += std::chrono::microseconds(static_cast<int>(FRAME * 1e6));
        std::this_thread::sleep_until(next);
        // Staged at a frame's end, its sprites are asked for by the next frame's drawing.
        const auto& ready = tw->scenes().readyScenes();
        bool staged = std::any_of(ready.begin(), ready.end(), [&](const ReadyScene& r) { return r.name == scene; });
        const uint64_t slices = tw->scenes().stagingSlices();
        tw->input().beginFrame();
        tw->update(FRAME);
        renderer.draw(tw.world(), {});
        SDL_RenderFlush(display().renderer());
        double t0 = wallSeconds();
        renderer.endFrame(tw->time().clock());
        double t1 = wallSeconds();
        tw->endFrame();
        double t2 = wallSeconds();
        wait.copy = std::max(wait.copy, t1 - t0);
        if (tw->scenes().stagingSlices() != slices) wait.staging = std::max(wait.staging, t2 - t1);
        if (staged && renderer.sprites().preparing() == 0) break;
    }
    return wait;
}

// Seconds of the swap into `scene` from whatever runs in `tw`.
double swap(testing_support::TestWorld& tw, Renderer& renderer, const std::string& scene) {
    // The running scene's last frame, drawn and shown before its end swaps.
    tw->input().beginFrame();
    tw->update(FRAME);
    renderer.draw(tw.world(), {});
    SDL_RenderFlush(display().renderer());
    tw->loadScene(scene);
    double t0 = wallSeconds();
    tw->endFrame();
    frame(tw, renderer);
    return wallSeconds() - t0;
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
    std::map<std::string, std::vector<double>> times, staging, copy, frames;
    for (auto _ : st) {
        testing_support::TestWorld tw;
        Renderer renderer(display().renderer(), *tw.assets);
        tw.loadJson(EMPTY);
        for (const char* scene : SCENES) {
            Wait wait = prepare(tw, renderer, scene);
            staging[scene].push_back(wait.staging);
            copy[scene].push_back(wait.copy);
            frames[scene].push_back(wait.frames);
            times[scene].push_back(swap(tw, renderer, scene));
        }
    }
    for (auto& [scene, t] : times) {
        st.counters[scene] = medianOf(t) * 1000.0;
        st.counters[scene + ":staging"] = medianOf(staging[scene]) * 1000.0;
        st.counters[scene + ":copy"] = medianOf(copy[scene]) * 1000.0;
        st.counters[scene + ":frames"] = medianOf(frames[scene]);
        st.counters[scene + ":firstCopy"] = copy[scene].front() * 1000.0;
    }
}
BENCHMARK(BM_RunThroughEveryScene)->Iterations(5)->Unit(benchmark::kMillisecond);

// A frame of a scene once it runs (update and drawing), made ready as the game makes it.
void BM_SteadyFrame(benchmark::State& st, const char* scene) {
    testing_support::TestWorld tw;
    Renderer renderer(display().renderer(), *tw.assets);
    tw.loadJson(EMPTY);
    prepare(tw, renderer, scene);
    swap(tw, renderer, scene);
    for (int i = 0; i < 10; ++i) frame(tw, renderer);
    std::vector<double> times;
    for (auto _ : st) {
        double t0 = wallSeconds();
        frame(tw, renderer);
        times.push_back(wallSeconds() - t0);
    }
    st.counters["frame_ms"] = medianOf(times) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const char* scene : SCENES)
        benchmark::RegisterBenchmark(("BM_ColdSceneSwap/" + std::string(scene)).c_str(), BM_ColdSceneSwap, scene)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    for (const char* scene : SCENES)
        benchmark::RegisterBenchmark(("BM_SteadyFrame/" + std::string(scene)).c_str(), BM_SteadyFrame, scene)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* scene : SCENES)
        reporter.check(std::string("swap into ") + scene + " in a run through every scene, median of 5",
                       reporter.counter("BM_RunThroughEveryScene", scene), 16.0, " ms");
    // The wait pays for it: frames stage the scene a slice each, then frames
    // fill textures a megabyte at a time. The
    // longest of those makes a large texture, which a software renderer
    // clears first: fast in memory the process used before, slower (page by
    // page) in memory it has not, as in the first run through.
    for (const char* scene : SCENES) {
        const std::string at = std::string(scene) + ":";
        reporter.check(std::string("the longest frame end staging ") + scene + ", median of 5",
                       reporter.counter("BM_RunThroughEveryScene", at + "staging"), 1.0, " ms");
        std::printf(
            "making %s ready: the longest staging frame end %.2f ms, textures filled over %.0f frames of the wait, the longest "
            "frame end filling them %.2f ms (medians of 5); in the first run through %.2f ms\n",
            scene, reporter.counter("BM_RunThroughEveryScene", at + "staging"),
            reporter.counter("BM_RunThroughEveryScene", at + "frames"),
            reporter.counter("BM_RunThroughEveryScene", at + "copy"),
            reporter.counter("BM_RunThroughEveryScene", at + "firstCopy"));
    }
    // Only the first scene of a run (the splash) comes in cold; the others are shown for comparison.
    reporter.check("cold swap into Splash just after start-up, median of 5",
                   reporter.counter("BM_ColdSceneSwap/Splash", "swap_ms"), 16.0, " ms");
    for (const char* scene : SCENES)
        std::printf("cold swap into %s just after start-up (nothing made ahead), median of 5: %.2f ms\n", scene,
                    reporter.counter("BM_ColdSceneSwap/" + std::string(scene), "swap_ms"));
    for (const char* scene : SCENES)
        std::printf("a frame of %s once it runs, drawn, median of 20: %.2f ms\n", scene,
                    reporter.counter("BM_SteadyFrame/" + std::string(scene), "frame_ms"));
    benchmark::Shutdown();
    return reporter.status();
}
