// The shipped panels drawn headless and read back from the PNG they are saved
// as: what shows through them, what lines up on them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/input/KeyNames.hpp"
#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
using testing_support::TestWorld;

namespace {

struct Rgb {
    int r, g, b;
};

// The shipped Stage01 flown to the exit question by `keys`, drawn; the colour
// where the pause dialog's RESUME sits (under the question when it is up).
Rgb underTheQuestion(const std::vector<const char*>& keys) {
    TestWorld tw;
    EXPECT_TRUE(tw->loadSceneNow("Stage01").empty());
    tw.run(400, 0.01);
    for (const char* k : keys) {
        tw->input().beginFrame();
        tw->input().physicalDown(*physKeyFromName(k));
        tw->runFrame(0.01);
        tw->input().beginFrame();
        tw->input().physicalUp(*physKeyFromName(k));
        tw->runFrame(0.01);
    }
    tw.run(3, 0.01);
    EXPECT_TRUE(tw->findByFileId("exitDialog")->activeInHierarchy());
    Display display(Display::Options{true});
    Renderer renderer(display.renderer(), *tw.assets);
    renderer.draw(tw.world(), {});
    auto file = tempDir("render") / "question.png";
    std::string why;
    EXPECT_TRUE(saveScreenshot(display.renderer(), file, why)) << why;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // RESUME's caption: 130 reference pixels left of the middle.
    auto* p = static_cast<const Uint8*>(shot->pixels) + 360 * shot->pitch + 500 * 4;
    Rgb got{p[0], p[1], p[2]};
    SDL_FreeSurface(shot);
    return got;
}

}  // namespace

TEST(ShippedPanels, NothingUnderAQuestionShowsThroughIt) {
    // Asked from the pause dialog's TITLE, over the dialog; asked by Escape in play, over the stage.
    Rgb overTheDialog = underTheQuestion({"p", "right", "return"});
    Rgb alone = underTheQuestion({"escape"});
    EXPECT_EQ(overTheDialog.r, alone.r);
    EXPECT_EQ(overTheDialog.g, alone.g);
    EXPECT_EQ(overTheDialog.b, alone.b);
}

TEST(ShippedPanels, NoCloudShowsInTheHudStrip) {
    // The far clouds drift by the strip all through the stage's first seconds.
    TestWorld tw;
    ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
    Display display(Display::Options{true});
    Renderer renderer(display.renderer(), *tw.assets);
    for (int shot = 0; shot < 6; ++shot) {
        tw.run(150, 0.01);
        renderer.draw(tw.world(), {});
        auto file = tempDir("render") / "strip.png";
        std::string why;
        ASSERT_TRUE(saveScreenshot(display.renderer(), file, why)) << why;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Along the strip's lower edge, under its labels and meters.
        auto at = [frame](int x, int y) {
            auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
            return (p[0] << 16) | (p[1] << 8) | p[2];
        };
        const int strip = at(14, 50);
        for (int x = 14; x < 1050; x += 4)
            ASSERT_EQ(at(x, 50), strip) << "at x " << x << " after " << shot + 1 << " shots";
        SDL_FreeSurface(frame);
    }
}

TEST(ShippedPanels, TheGameOverScoresStandInColumns) {
    TestWorld tw;
    tw.prefs.set("flightCardSeen", 1);  // the first flight's card would cover the panel
    ASSERT_TRUE(tw->loadSceneNow("Stage01").empty());
    tw.run(450, 0.01);
    state::AppManagerState::STA_lfeCnt = 1;
    tw->input().beginFrame();
    tw->input().physicalDown(*physKeyFromName("q"));  // the last life into the roof
    tw.run(1, 0.01);
    for (int i = 0; i < 1000 && !tw->findByFileId("gameOver")->activeInHierarchy(); ++i) tw.run(1, 0.01);
    ASSERT_TRUE(tw->findByFileId("gameOver")->activeInHierarchy());
    tw.run(30, 0.01);
    Display display(Display::Options{true});
    Renderer renderer(display.renderer(), *tw.assets);
    renderer.draw(tw.world(), {});
    auto file = tempDir("render") / "gameover.png";
    std::string why;
    ASSERT_TRUE(saveScreenshot(display.renderer(), file, why)) << why;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto bright = [frame](int x, int y) {
        auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        return p[0] > 150 && p[1] > 150 && p[2] > 150;
    };
    // Where each line's ink ends left of the middle and starts right of it,
    // over the rows its letters cover (the score line, then the best line).
    auto edges = [&](int fromY, int toY) {
        int lastLeft = -1, firstRight = 9999;
        for (int y = fromY; y < toY; ++y)
            for (int x = 340; x < 940; ++x)
                if (bright(x, y)) {
                    if (x < 640)
                        lastLeft = std::max(lastLeft, x);
                    else
                        firstRight = std::min(firstRight, x);
                }
        return std::pair{lastLeft, firstRight};
    };
    auto score = edges(305, 335), best = edges(352, 380);
    SDL_FreeSurface(frame);
    EXPECT_NEAR(score.first, best.first, 3) << "the colons line up";
    EXPECT_NEAR(score.second, best.second, 3) << "the numbers start in one column";
}

TEST(ShippedPanels, TheDemoLineSitsOnADarkBandOverTheSun) {
    TestWorld tw;
    ASSERT_TRUE(tw->loadSceneNow("Demo").empty());
    tw.run(600, 0.01);  // the line shows after five seconds
    ASSERT_TRUE(tw->findByFileId("demoText")->activeInHierarchy());
    Display display(Display::Options{true});
    Renderer renderer(display.renderer(), *tw.assets);
    renderer.draw(tw.world(), {});
    auto file = tempDir("render") / "demo.png";
    std::string why;
    ASSERT_TRUE(saveScreenshot(display.renderer(), file, why)) << why;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Just above the letters, from the band's left end to its right, where the sun is.
    int bright = 0;
    for (int x = 270; x < 1010; x += 5) {
        auto* p = static_cast<const Uint8*>(frame->pixels) + 118 * frame->pitch + x * 4;
        bright += p[0] > 120 || p[1] > 120;
    }
    SDL_FreeSurface(frame);
    EXPECT_EQ(bright, 0);
}
