// The stage editor with 10,000 objects in the stage: a frame while the view
// pans (keys, stand-ins, grid, panels, drawing) must stay inside 16 ms; and
// what one edit costs, which makes every stand-in afresh.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "editor/StageEdit.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int OBJECTS = 10000;
// Handed out in turn by i % 4, so the four prefabs get 2,500 objects each.
const char* PLACED[] = {"flyer", "turret", "bonus_10", "pickup_shield"};

// Members are built in the order declared, not as the constructor lists them: the world and the
// display exist before the renderer that uses both, and it is destroyed before them.
struct Bench {
    Bench() : display(Display::Options{true}) {
        auto stages = testing_support::tempDir("editor-bench");
        tw.assets->setStageFolder(stages);
        std::ifstream in(*tw.assets->find("scenes", "Stage01", ".json"));
        nlohmann::json stage = nlohmann::json::parse(in);
        // The new objects join those Stage01 already has. They stand 0.2 apart along x: i = 5 is a
        // "turret" at x = 1, and the last one stands at x = 1999.8.
        for (int i = 0; i < OBJECTS; ++i)
            stage["objects"].push_back(
                {{"prefab", PLACED[i % std::size(PLACED)]}, {"position", {0.2 * i, tw.random.range(-3.5f, 3.5f), 0}}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the editor opens "Big".
        std::ofstream(stages / "Big.json") << stage.dump();
        LoadErrors errors = tw->loadSceneNow("Editor");
        if (!errors.empty()) std::fprintf(stderr, "%s", describe(errors).c_str());
        editor::StageEdit::open(tw.world(), "Big");
        renderer = std::make_unique<Renderer>(display.renderer(), *tw.assets);
        // Two untimed frames, so that first-frame work falls outside the measured loops.
        frame();
        frame();
    }
    // Game time moves on by a fixed 1/60 s however long the frame really takes, so a slow machine
    // pans by the same steps.
    void frame() {
        tw->input().beginFrame();
        tw->update(1.0 / 60.0);
        renderer->draw(tw.world(), {});
        // The drawing itself: SDL queues it until a flush (the game's present).
        SDL_RenderFlush(display.renderer());
        renderer->endFrame(tw->time().clock());
        tw->endFrame();
    }
    testing_support::TestWorld tw;
    Display display;
    std::unique_ptr<Renderer> renderer;
};

// Built at the first call and then shared: both benchmarks call this ahead of their timed loops,
// so the set-up is not measured, but what one leaves changed the other finds.
Bench& bench() {
    static Bench b;
    return b;
}

void BM_EditorFramePanning10000Objects(benchmark::State& st) {
    Bench& b = bench();
    // Held down for the whole loop, and released after it because the next benchmark uses the same
    // world.
    b.tw->input().keyDown(MenuKey::Right);
    std::vector<double> ms;
    // Wall time: what the player waits for, the sprite rasteriser's threads included.
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        b.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    b.tw->input().keyUp(MenuKey::Right);
    // Percentiles are read by index from the sorted times. With 600 frames p50 is ms[300], and p99
    // is ms[593], as 0.99 * 599 = 593.01 is cut down; six frames rank above it.
    std::sort(ms.begin(), ms.end());
    st.counters["p50_ms"] = ms[ms.size() / 2];
    st.counters["p99_ms"] = ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
    st.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_EditorFramePanning10000Objects)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

// One iteration is two edits, the placing and its undo, each followed by a whole frame, so the
// time reported covers all four. The undo keeps the stage from growing from one iteration to the
// next.
void BM_EditorPlaceWith10000Objects(benchmark::State& st) {
    Bench& b = bench();
    editor::StageEdit& s = *editor::StageEdit::find(b.tw.world());
    for (auto _ : st) {
        s.apply(editor::placeStep(s.stage(), "flyer", s.cursor));
        b.frame();
        s.undo();
        b.frame();
    }
}
BENCHMARK(BM_EditorPlaceWith10000Objects)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // If a filter leaves the panning benchmark out, the counter reads 0; check then prints "did
    // not run" and the exit status stays 0.
    reporter.check("editor, 10,000 objects, p99 frame while panning",
                   reporter.counter("BM_EditorFramePanning10000Objects", "p99_ms"), 16.0, " ms");
    benchmark::Shutdown();
    return reporter.status();
}
