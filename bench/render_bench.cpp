// A frame of 200 sprites and 20 text labels drawn by the engine, against raw
// SDL_RenderCopy of the same textures at the same places; and frame pacing at
// an 800 fps target.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "RatioReporter.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/Canvas.hpp"
#include "platform/Camera.hpp"
#include "platform/Display.hpp"
#include "platform/FramePacer.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Renderer.hpp"
#include "platform/SpriteView.hpp"
#include "platform/TextLabel.hpp"
#include "platform/WidgetLayout.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr int SPRITES = 200;
constexpr int LABELS = 20;
const char* PICTURES[] = {"chopper", "enemy0", "enemy1", "enemy2", "enemy3", "shot", "bomb", "bonus_10"};

// The scene, a headless renderer, and every draw the frame makes as raw copies.
struct Bench {
    Bench() : display(Display::Options{true}) {
        SceneObject& cam = tw->create("cam");
        cam.setTag("MainCamera");
        cam.add<Camera>();
        for (int i = 0; i < SPRITES; ++i) {
            SceneObject& o = tw->create("s");
            o.setPosition({tw.random.range(-8.f, 8.f), tw.random.range(-4.5f, 4.5f), 0.f});
            auto& s = o.add<SpriteView>();
            s.sprite.name = PICTURES[i % std::size(PICTURES)];
            s.size = {1.5f, 0.75f, 0.f};
            s.order = i;
        }
        SceneObject& ui = tw->create("ui");
        ui.add<Canvas>();
        for (int i = 0; i < LABELS; ++i) {
            SceneObject& o = tw->create("l", &ui);
            auto& rt = o.add<RectTransform>();
            rt.anchor = {0.f, 1.f, 0.f};
            rt.pivot = {0.f, 1.f, 0.f};
            rt.offset = {20.f + static_cast<float>(i % 4) * 300.f, -20.f - static_cast<float>(i / 4) * 60.f, 0.f};
            rt.size = {280.f, 50.f, 0.f};
            auto& l = o.add<TextLabel>();
            l.text = "SCORE " + std::to_string(1000 * i + 7);
            l.fontSize = 28.f;
        }
        tw.run(1);
        renderer = std::make_unique<Renderer>(display.renderer(), *tw.assets);
        renderer->draw(tw.world(), {});  // rasterise everything once
        collectRawDraws();
    }

    // The textures the engine drew from, at the rectangles it drew them to.
    void collectRawDraws() {
        StageView view = renderer->view();
        float k = view.pixelsPerUnit(5.f);
        for (SceneObject* o : tw->objects()) {
            if (auto* s = o->get<SpriteView>()) {
                float w = s->size.x * k, h = s->size.y * k;
                Vec2 p = view.fromWorld(o->position(), {}, 5.f);
                raw.push_back({renderer->sprites().texture(s->sprite.name, w, h), {p.x - w / 2, p.y - h / 2, w, h}});
            }
        }
        for (const WidgetNode& n : layoutWidgets(tw.world()))
            if (auto* l = n.object->get<TextLabel>()) {
                float px = l->fontSize * view.uiScale();
                auto t = renderer->texts().render(l->font, static_cast<int>(px), l->text, 2, l->align);
                Rect box = view.fromReference(n.rect);
                raw.push_back({t.texture, {box.x, box.y, static_cast<float>(t.w), static_cast<float>(t.h)}});
            }
    }

    testing_support::TestWorld tw;
    Display display;
    std::unique_ptr<Renderer> renderer;
    struct Draw {
        SDL_Texture* texture;
        SDL_FRect rect;
    };
    std::vector<Draw> raw;
};

void BM_EngineFrame200Sprites20Labels(benchmark::State& st) {
    Bench b;
    for (auto _ : st) {
        b.renderer->draw(b.tw.world(), {});
        SDL_RenderFlush(b.display.renderer());
        b.renderer->endFrame();
    }
}
BENCHMARK(BM_EngineFrame200Sprites20Labels)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RawRenderCopySameTextures(benchmark::State& st) {
    Bench b;
    SDL_Renderer* r = b.display.renderer();
    st.counters["draws"] = static_cast<double>(b.raw.size());
    for (auto _ : st) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (auto& d : b.raw) SDL_RenderCopyF(r, d.texture, nullptr, &d.rect);
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_RawRenderCopySameTextures)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Frame periods of the pacer alone at 800 fps (1250 us).
void BM_FramePacing800Fps(benchmark::State& st) {
    FramePacer pacer;
    std::vector<double> periods;
    pacer.wait(800);
    for (auto _ : st) periods.push_back(pacer.wait(800) * 1e6);
    std::sort(periods.begin(), periods.end());
    auto at = [&](double q) { return periods[static_cast<std::size_t>(q * static_cast<double>(periods.size() - 1))]; };
    st.counters["median_us"] = at(0.5);
    st.counters["p5_us"] = at(0.05);
    st.counters["p95_us"] = at(0.95);
    st.counters["max_us"] = periods.back();
}
BENCHMARK(BM_FramePacing800Fps)->Iterations(4000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("render, median CPU time of 5 runs, vs raw SDL_RenderCopy (aim: within 1.15x)",
                        "BM_EngineFrame200Sprites20Labels", "BM_RawRenderCopySameTextures");
    benchmark::Shutdown();
}
