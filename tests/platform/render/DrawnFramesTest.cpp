// The renderer leaves out what cannot show (objects off screen, what opaque
// pictures cover, blending of solid pictures): every shipped scene, played
// with the pilot flying, looks pixel for pixel as it does drawn in full, and
// the same again with its large sprites read back from the store.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pilot/Autopilot.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<uint8_t> readBack(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0) << SDL_GetError();
    return pixels;
}

// Where two frames first differ, and in how many pixels.
std::string difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 3) != 0 && count++ == 0) first = i / 4;
    if (count == 0) return {};
    const auto x = static_cast<int>(first % static_cast<std::size_t>(width)),
               y = static_cast<int>(first / static_cast<std::size_t>(width));
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(x) + ", " + std::to_string(y) +
           "): " + std::to_string(a[first * 4]) + "," + std::to_string(a[first * 4 + 1]) + "," +
           std::to_string(a[first * 4 + 2]) + " instead of " + std::to_string(b[first * 4]) + "," +
           std::to_string(b[first * 4 + 1]) + "," + std::to_string(b[first * 4 + 2]);
}

TEST(DrawnFrames, EveryShippedSceneLooksTheSameWithNothingLeftOut) {
    Display display(Display::Options{true});
    ASSERT_TRUE(display.ok()) << display.error();
    SDL_Renderer* sdl = display.renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    TestWorld probe;
    const std::vector<std::string> scenes = probe.assets->list("scenes", ".json");
    ASSERT_GE(scenes.size(), 10u);
    const std::filesystem::path store = testing_support::tempDir("drawn-frames-store");
    std::vector<std::vector<uint8_t>> drawnCold;  // each look's frame while the store was filled
    // Cold: every large sprite drawn (and stored); warm: read back from the store.
    for (const bool warm : {false, true}) {
        std::size_t look = 0;
        for (const std::string& scene : scenes) {
            TestWorld tw({}, 7);
            ASSERT_TRUE(tw->loadSceneNow(scene).empty()) << scene;
            pilot::engageAutopilot(tw.world());
            Renderer renderer(sdl, *tw.assets, {}, store);
            int played = 0;
            // Just in, a moment later, and well into the scene (a stage's pilot
            // has flown on, fired and met enemies by then).
            for (int at : {1, 600, 1400}) {
                for (; played < at; ++played) {
                    // The last look comes after 0.6 s drawn as the game draws, in
                    // longer frames: large pictures held at one size get their
                    // own textures, copied unscaled.
                    const bool drawn = at == 1400 && played + 30 >= at;
                    tw->input().beginFrame();
                    tw->runFrame(drawn ? 0.02 : 0.005);
                    if (drawn) renderer.draw(tw.world(), {});
                    renderer.endFrame(tw->time().clock());
                }
                for (int i = 0; i < 100000 && renderer.sprites().preparing() > 0; ++i) {
                    std::this_thread::yield();
                    renderer.endFrame(tw->time().clock());
                }
                const std::string where = scene + " at frame " + std::to_string(at) + (warm ? ", warm" : ", cold");
                renderer.setOptions(DrawOptions::reference());
                renderer.draw(tw.world(), {});
                const DrawCounts full = renderer.counts();
                const std::vector<uint8_t> reference = readBack(sdl);
                if (!warm) {
                    drawnCold.push_back(reference);
                } else {
                    const std::string stored = difference(reference, drawnCold.at(look), width);
                    EXPECT_TRUE(stored.empty()) << where << " against the store filled: " << stored;
                }
                ++look;
                renderer.setOptions(DrawOptions{});
                // Over a frame of another colour: whatever the frame leaves undrawn shows.
                SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
                SDL_RenderClear(sdl);
                renderer.draw(tw.world(), {});
                const DrawCounts lean = renderer.counts();
                const std::string diff = difference(readBack(sdl), reference, width);
                EXPECT_TRUE(diff.empty()) << where << ": " << diff;
                EXPECT_LE(lean.copies, full.copies) << where;
                EXPECT_LE(lean.screens(), full.screens() + 1e-9) << where;
                // By then a stage's sky covers its background fill and its
                // other layers' clear rows go uncopied.
                if (at == 1400 && scene.rfind("Stage", 0) == 0) {
                    EXPECT_LT(lean.screens(), full.screens() - 1.25) << where;
                }
            }
        }
    }
    EXPECT_FALSE(std::filesystem::is_empty(store));
}

// Pictures copied flipped or turned at their own size are made so once and
// kept, and land on the very pixels the renderer's own flipped and turned
// copies do: tinted, translucent, near the output's edges and far into it.
TEST(DrawnFrames, FlippedAndTurnedPicturesLookTheSameMadeOnce) {
    Display display(Display::Options{true});
    ASSERT_TRUE(display.ok()) << display.error();
    SDL_Renderer* sdl = display.renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    const struct {
        const char* sprite;
        float degrees;
        bool flipX, flipY;
        float x, y;  // world units, the camera at 0, 0
        float alpha;
        bool made;  // a picture of its own (else the renderer turns it each time)
    } cases[] = {
        {"chopper", 0.f, true, false, -4.f, 2.f, 1.f, true},
        {"chopper", 0.f, false, true, 0.f, 2.f, 0.6f, true},
        {"chopper", 0.f, true, true, 4.f, 2.f, 1.f, true},
        {"shot", 180.f, false, true, -4.f, 0.f, 1.f, true},  // half a turn and a flip: the other flip
        {"shot", -180.f, false, false, 0.f, 0.f, 1.f, true},
        {"chopper", 20.f, false, false, 4.f, 0.f, 1.f, true},
        {"chopper", -37.5f, true, false, -4.f, -2.f, 0.8f, true},
        {"enemy0", 90.f, false, false, 0.f, -2.f, 1.f, true},
        {"enemy1", 135.f, false, true, 4.f, -2.f, 1.f, true},
        {"chopper", 20.f, false, false, -8.7f, -4.1f, 1.f, false},  // at the output's corner: not checked to land alike
    };
    TestWorld tw;
    SceneObject& eye = tw->create("eye");
    eye.setTag("MainCamera");
    eye.add<Camera>();
    int order = 0;
    for (const auto& c : cases) {
        SceneObject& o = tw->create(c.sprite);
        o.setPosition({c.x, c.y, 0.f});
        o.setRotation({0.f, 0.f, c.degrees});
        auto& s = o.add<SpriteView>();
        s.sprite.name = c.sprite;
        s.size = {1.5f, 0.75f, 0.f};
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        s.color = {1.f, 0.8f, 0.9f, c.alpha};
        s.order = order++;
    }
    Renderer renderer(sdl, *tw.assets);
    // Held at one size for a while, so each picture has a texture of exactly it.
    for (int i = 0; i < 40; ++i) {
        tw->runFrame(0.02);
        renderer.draw(tw.world(), {});
        renderer.endFrame(tw->time().clock());
    }
    for (int i = 0; i < 100000 && renderer.sprites().preparing() > 0; ++i) {
        std::this_thread::yield();
        renderer.endFrame(tw->time().clock());
    }
    for (int i = 0; i < 2; ++i) renderer.draw(tw.world(), {});  // a turn is made at its second frame
    renderer.setOptions(DrawOptions::reference());
    renderer.draw(tw.world(), {});
    const std::vector<uint8_t> reference = readBack(sdl);
    EXPECT_EQ(renderer.counts().turned, std::size(cases));
    renderer.setOptions(DrawOptions{});
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_RenderClear(sdl);
    renderer.draw(tw.world(), {});
    const std::string diff = difference(readBack(sdl), reference, width);
    EXPECT_TRUE(diff.empty()) << diff;
    uint32_t leftToTheRenderer = 0;
    for (const auto& c : cases) leftToTheRenderer += c.made ? 0 : 1;
    EXPECT_EQ(renderer.counts().turned, leftToTheRenderer);
}

}  // namespace
