// A frame of 200 sprites and 20 text labels drawn by the engine, against raw
// SDL_RenderCopy of the same textures at the same places; a real frame, the
// shipped Stage02 at its heaviest moment, against a hand-written program
// that copies each picture in view once; and frame pacing at an 800 fps
// target.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Interleaved.hpp"
#include "RatioReporter.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "pilot/Autopilot.hpp"
#include "platform/app/FramePacer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Pen.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "platform/widgets/WidgetLayout.hpp"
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
            const int column = i % 4, row = i / 4;
            rt.offset = {20.f + static_cast<float>(column) * 300.f, -20.f - static_cast<float>(row) * 60.f, 0.f};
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
        // The same 5 goes to fromWorld below; sizes and places have to share one scale.
        float k = view.pixelsPerUnit(5.f);
        for (SceneObject* o : tw->objects()) {
            if (auto* s = o->get<SpriteView>()) {
                float w = s->size.x * k, h = s->size.y * k;
                Vec2 p = view.fromWorld(o->position(), {}, 5.f);
                // fromWorld gives the centre, while SDL wants the top left corner. If k were 100,
                // a 1.5 by 0.75 sprite would be 150 by 75 pixels, and one centred on 400, 300
                // would start at 325, 262.5.
                raw.push_back({renderer->sprites().texture(s->sprite.name, w, h), {p.x - w / 2, p.y - h / 2, w, h}});
            }
        }
        // Labels are collected after the sprites, so the raw copies put them on top.
        for (const WidgetNode& n : layoutWidgets(tw.world(), tw->input().showTouchButtons()))
            if (auto* l = n.object->get<TextLabel>()) {
                float px = l->fontSize * view.uiScale();
                auto t = renderer->texts().render(l->font, static_cast<int>(px), l->text, 2, l->align);
                Rect box = view.fromReference(n.rect);
                // The rectangle takes the texture's own size, not the widget's 280 by 50 box, so
                // the text is copied unscaled.
                raw.push_back({t.texture, {box.x, box.y, static_cast<float>(t.w), static_cast<float>(t.h)}});
            }
    }

    testing_support::TestWorld tw;
    Display display;
    // Declared after tw and display so that it is destroyed before them: it was built on the
    // display's SDL renderer and the world's assets.
    std::unique_ptr<Renderer> renderer;
    struct Draw {
        // Borrowed from the renderer and not freed here, so these are usable only while it keeps
        // the texture.
        SDL_Texture* texture;
        SDL_FRect rect;
    };
    std::vector<Draw> raw;
};

// The engine's frame and the raw copies of the same draws, in turns.
void BM_EngineVsRawFrame200Sprites20Labels(benchmark::State& st) {
    Bench b;
    SDL_Renderer* r = b.display.renderer();
    // One entry per sprite and per laid-out label: 220 when the layout returns all 20 labels. A
    // lower figure means the raw side is doing less than the scene asks for.
    st.counters["draws"] = static_cast<double>(b.raw.size());
    interleave(
        st,
        [&] {
            b.renderer->draw(b.tw.world(), {});
            // SDL may queue draw commands. Flushing inside each turn keeps one side's drawing from
            // being charged to the other.
            SDL_RenderFlush(r);
            b.renderer->endFrame(0.0);
        },
        [&] {
            // Both sides share one SDL renderer, so the colour is set again before clearing rather
            // than relying on what the engine's turn left behind.
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (auto& d : b.raw) SDL_RenderCopyF(r, d.texture, nullptr, &d.rect);
            SDL_RenderFlush(r);
        });
}
BENCHMARK(BM_EngineVsRawFrame200Sprites20Labels)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The engine's whole draw of that frame (world, canvases, what it leaves
// out), against the least a frame must do: each picture in view copied once,
// blended, by hand.
void BM_Stage02HeaviestFrameVsVisibleCopies(benchmark::State& st) {
    testing_support::TestWorld tw;
    Display display(Display::Options{true});
    SDL_Renderer* r = display.renderer();
    Renderer renderer(r, *tw.assets);
    if (!tw->loadSceneNow("Stage02").empty()) std::abort();
    pilot::engageAutopilot(tw.world());
    // 12 s of play drawn as the game draws it, stopping at the frame with the
    // most pictures in view after the first two seconds.
    auto frame = [&] {
        tw->input().beginFrame();
        tw->update(0.01);
        renderer.draw(tw.world(), {});
        SDL_RenderFlush(r);
        renderer.endFrame(tw->time().clock());
    };
    uint32_t most = 0;
    std::vector<uint8_t> heaviest;
    for (int i = 0; i < 1200; ++i) {
        frame();
        tw->endFrame();
        if (i >= 200) most = std::max(most, renderer.counts().copies);
    }
    for (int i = 0; i < 2000; ++i) {
        frame();
        if (renderer.counts().copies >= most) break;
        tw->endFrame();
    }
    // Each picture the frame shows, whole, once: what is left when every
    // draw that shows nothing is taken out by hand.
    renderer.setOptions(DrawOptions{true, false, false, false});
    renderer.draw(tw.world(), {});
    std::vector<DrawCommand> visible;
    for (const DrawCommand& c : renderer.drawn())
        if (c.kind == DrawCommand::Copy && (c.sh == 0 || c.sy == 0)) visible.push_back(c);
    renderer.setOptions(DrawOptions{});
    st.counters["copies"] = static_cast<double>(visible.size());
    interleave(
        st,
        [&] {
            renderer.draw(tw.world(), {});
            SDL_RenderFlush(r);
        },
        [&] {
            for (const DrawCommand& c : visible) {
                SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(c.texture, c.a);
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                if (c.degrees == 0.0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(r, c.texture, nullptr, &f);
                else
                    SDL_RenderCopyExF(r, c.texture, nullptr, &f, c.degrees, nullptr,
                                      static_cast<SDL_RendererFlip>(c.flip));
            }
            SDL_RenderFlush(r);
        });
}
BENCHMARK(BM_Stage02HeaviestFrameVsVisibleCopies)->Iterations(400)->Unit(benchmark::kMicrosecond);

// Frame periods of the pacer alone at 800 fps (1250 us), and the share of a
// core it takes to keep them.
void BM_FramePacing800Fps(benchmark::State& st) {
    FramePacer pacer;
    std::vector<double> periods;
    periods.reserve(static_cast<std::size_t>(st.max_iterations));
    // An unrecorded first wait gives the pacer a starting point, so the time spent before the loop
    // does not count as a period.
    pacer.wait(800);
    auto wall0 = std::chrono::steady_clock::now();
    double cpu0 = threadSeconds();
    for (auto _ : st) periods.push_back(pacer.wait(800) * 1e6);
    // This clock counts only the calling thread's CPU time: sleeping adds nothing, spinning adds
    // in full. 4000 periods of 1250 us last 5 s, so 0.5 s of CPU would be a share of 0.1.
    double cpu = threadSeconds() - cpu0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    std::sort(periods.begin(), periods.end());
    // Needs sorted, non-empty periods, since size() - 1 would wrap at zero. The index is cut down,
    // not interpolated: with 4000 periods, 0.99 * 3999 = 3959.01 picks entry 3959.
    auto at = [&](double q) { return periods[static_cast<std::size_t>(q * static_cast<double>(periods.size() - 1))]; };
    st.counters["median_us"] = at(0.5);
    st.counters["p99_us"] = at(0.99);
    st.counters["max_us"] = periods.back();
    st.counters["cpu_share"] = cpu / wall;
}
// Real time is reported because a pacer that sleeps uses little CPU time.
BENCHMARK(BM_FramePacing800Fps)->Iterations(4000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.checkPair("render, 200 sprites and 20 labels, vs raw SDL_RenderCopy",
                       "BM_EngineVsRawFrame200Sprites20Labels", 1.15);
    reporter.checkPair("render, Stage02's heaviest frame, vs copying each picture in view once by hand",
                       "BM_Stage02HeaviestFrameVsVisibleCopies", 1.3);
    reporter.check("pacer at 800 fps, p99 period", reporter.counter("BM_FramePacing800Fps", "p99_us") / 1000.0, 1.40,
                   " ms");
    reporter.check("pacer at 800 fps, share of a core", reporter.counter("BM_FramePacing800Fps", "cpu_share") * 100.0,
                   15.0, "%");
    benchmark::Shutdown();
    return reporter.status();
}
