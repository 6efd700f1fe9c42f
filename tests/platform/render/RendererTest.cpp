// Headless frames read back from the PNG they are saved as.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/render/Display.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::fixture;
using testing_support::tempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Renders scenes without a visible window and checks the resulting pixels, the number of cached
// textures and when they are made or dropped. The fixture loads one scene, steps it once and
// builds a display and a renderer on it; most picture tests then save the frame as a PNG, read it
// back and probe single points with a tolerance. Cache tests skip the picture and pass game times
// to the cache by hand, so ageing does not depend on the speed of the machine. The last tests also
// wait in real time, because a worker thread draws sprites alongside the frames.
struct Rgb {
    int r, g, b;
};
// SKY is the scene's background #7ec8ff in decimal, so a probe that expects it is checking that
// nothing was drawn there.
constexpr Rgb SKY{126, 200, 255}, RED{255, 0, 0}, BLUE{0, 0, 255}, GREEN{0, 255, 0}, BLACK{0, 0, 0};

// Camera at (1, -1), 10 units tall on a 1280x720 frame: 72 pixels a unit.
int px(float x) { return static_cast<int>(640 + (x - 1.f) * 72.f); }
// World y points up and screen y down, hence the minus sign: y 2 gives 360 - 3 * 72 = 144, and y
// -1 gives the middle row, 360.
int py(float y) { return static_cast<int>(360 - (y + 1.f) * 72.f); }

// Sprites stand 2 units apart in two rows, so neighbours are 144 pixels from centre to centre and
// a unit sprite covers 72 of them. That leaves sky around each one for the probes that check where
// a picture ends. The pairs sharing a position test the drawing order.
const char* SCENE = R"({ "objects": [
  { "tag": "MainCamera", "position": [1, -1, -27],
    "components": [ { "type": "Camera", "size": 5, "background": "#7ec8ff" } ] },
  { "position": [-5, 2, 0], "components": [ { "type": "SpriteView", "sprite": "block" } ] },
  { "position": [-3, 2, 0], "rotation": [0, 60, 0], "components": [ { "type": "SpriteView", "sprite": "block" } ] },
  { "position": [-1, 2, 0], "rotation": [60, 0, 0], "components": [ { "type": "SpriteView", "sprite": "block" } ] },
  { "position": [1, 2, 0], "components": [ { "type": "SpriteView", "sprite": "halves" } ] },
  { "position": [3, 2, 0], "rotation": [0, 150, 0], "components": [ { "type": "SpriteView", "sprite": "halves" } ] },
  { "position": [5, 2, 0], "components": [ { "type": "SpriteView", "sprite": "halves", "flipX": true } ] },
  { "position": [-5, -1, 0], "components": [ { "type": "SpriteView", "sprite": "white", "layer": 1, "color": "#ff0000" } ] },
  { "position": [-5, -1, 0], "components": [ { "type": "SpriteView", "sprite": "white", "layer": 2, "order": -9,
                                                "color": "#00ff00" } ] },
  { "position": [-3, -1, 0], "components": [ { "type": "SpriteView", "sprite": "white", "order": 2, "color": "#ff0000" } ] },
  { "position": [-3, -1, 0], "components": [ { "type": "SpriteView", "sprite": "white", "order": 1, "color": "#00ff00" } ] },
  { "position": [-1, -1, 0], "components": [ { "type": "SpriteView", "sprite": "block", "shown": false } ] },
  { "position": [1, -1, 0], "active": false, "components": [ { "type": "SpriteView", "sprite": "block" } ] },
  { "position": [3, -1, 0], "scale": [2, 1, 1], "components": [ { "type": "SpriteView", "sprite": "block",
                                                                    "size": [0.5, 2] } ] },
  { "position": [5, -1, 0], "rotation": [0, 0, 90], "components": [ { "type": "SpriteView", "sprite": "halves" } ] },
  { "components": [ { "type": "Canvas" } ], "children": [
    { "components": [ { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 10], "size": [100, 50] },
                      { "type": "Image", "color": "#0000ff" } ] } ] }
] })";

class RenderTest : public ::testing::Test {
protected:
    // The scene is stepped once before anything is drawn, and the renderer takes the same assets
    // object that the test world owns.
    RenderTest() : tw({fixture("render")}) {
        tw.loadJson(SCENE);
        tw.run(1);
        display = std::make_unique<Display>(Display::Options{true});
        renderer = std::make_unique<Renderer>(display->renderer(), *tw.assets);
    }
    ~RenderTest() override {
        // Frees whatever picture the test left in shot, whether shoot took it or the test assigned
        // it directly.
        if (shot) SDL_FreeSurface(shot);
    }

    // Draws a frame, saves it as a PNG and reads the PNG back.
    void shoot(const std::vector<const OverlaySource*>& overlays = {}) {
        // A failed ASSERT leaves this helper but not the test that called it, so callers check
        // shot for null before they read pixels.
        ASSERT_TRUE(display->ok()) << display->error();
        renderer->draw(tw.world(), overlays);
        auto file = tempDir("render") / "frame.png";
        std::string why;
        ASSERT_TRUE(saveScreenshot(display->renderer(), file, why)) << why;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 puts the bytes in the order r, g, b, a on every machine, which the pixel reader
        // below relies on.
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    Rgb at(int x, int y) const {
        // Rows are found by pitch, not by width, and there is no bounds check, so probes must lie
        // inside the frame.
        auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void expectColour(int x, int y, Rgb want, const char* what) const {
        Rgb got = at(x, y);
        // Each channel may be off by up to 39, which absorbs smoothing and rounding while the test
        // colours stay far enough apart to be told from one another.
        EXPECT_TRUE(std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 && std::abs(got.b - want.b) < 40)
            << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b;
    }

    // Members are destroyed in reverse order: the renderer goes before the display whose SDL
    // renderer it draws with, and both go before the world that owns the assets.
    TestWorld tw;
    std::unique_ptr<Display> display;
    std::unique_ptr<Renderer> renderer;
    SDL_Surface* shot = nullptr;
};

TEST_F(RenderTest, SpritesLandWhereTheCameraPutsThem) {
    shoot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    // A unit sprite reaches 36 pixels from its centre, so 30 is inside and 45 outside. A 60 degree
    // turn halves that to 18, so 27 is sky. At 150 degrees the reach is about 31 pixels, so 15
    // still hits. Size 0.5 x 2 scaled by 2 x 1 is 1 x 2 units, reaching 36 and 72 pixels. The
    // widget covers x 10 to 110 and, measured from the bottom edge, y 660 to 710.
    struct Probe {
        int x, y;
        Rgb colour;
        const char* what;
    } probes[] = {
        {px(-5), py(2), RED, "a plain sprite, centred on its object"},
        {px(-5) + 30, py(2) + 30, RED, "a unit sprite reaches half a unit out"},
        {px(-5) + 45, py(2), SKY, "and no further"},
        {px(-3), py(2) + 30, RED, "a turn about y keeps the height"},
        {px(-3) + 27, py(2), SKY, "and squashes the width by cos 60"},
        {px(-1) + 30, py(2), RED, "a turn about x keeps the width"},
        {px(-1), py(2) + 27, SKY, "and squashes the height"},
        {px(1) - 18, py(2), RED, "the left half of an unturned picture"},
        {px(1) + 18, py(2), BLUE, "the right half"},
        {px(3) - 15, py(2), BLUE, "past 90 degrees about y the picture is mirrored"},
        {px(3) + 15, py(2), RED, "on both sides"},
        {px(5) - 18, py(2), BLUE, "flipX mirrors too"},
        {px(-5), py(-1), GREEN, "a higher layer draws on top whatever its order"},
        {px(-3), py(-1), RED, "within a layer a higher order draws on top"},
        {px(-1), py(-1), SKY, "a hidden sprite view draws nothing"},
        {px(1), py(-1), SKY, "an inactive object draws nothing"},
        {px(3) + 30, py(-1) + 60, RED, "size times the object's scale"},
        {px(3) + 45, py(-1), SKY, "and no more"},
        {px(5), py(-1) + 18, RED, "a quarter turn about z is counter-clockwise: the left half goes down"},
        {px(5), py(-1) - 18, BLUE, "and the right half up"},
        {60, 685, BLUE, "a widget at its anchor in reference pixels, on top of the world"},
        {60, 650, SKY, "inside its size only"},
    };
    for (auto& p : probes) expectColour(p.x, p.y, p.colour, p.what);
}

TEST_F(RenderTest, EachSpriteIsRasterisedOncePerSizeAndReusedWhileItTurns) {
    renderer->draw(tw.world(), {});
    // block and halves at one size each, white at one, block at 0.5 x 2 scaled by 2 x 1.
    std::size_t made = renderer->sprites().textureCount();
    EXPECT_EQ(made, 4u);
    // The angles lie on both sides of 90 degrees, so pictures are squashed by different amounts
    // and mirrored. Both must come from drawing the same texture differently, not from rasterising
    // at the turned width.
    for (float angle : {10.f, 80.f, 100.f, 170.f, 250.f}) {
        for (SceneObject* o : tw->objects())
            if (o->get<SpriteView>()) o->setRotation({0.f, angle, 0.f});
        renderer->draw(tw.world(), {});
        // The clock stays at 0, so no texture can be dropped for idleness and then made again,
        // which would hide a change in the count.
        renderer->endFrame(0.0);
    }
    EXPECT_EQ(renderer->sprites().textureCount(), made);
}

TEST_F(RenderTest, TexturesGoByGameTimeUnusedAndByMemoryNotByFrameCount) {
    SpriteCache& cache = renderer->sprites();
    // Sets the cache's clock to 1.0 before the first draw, the base from which the idle times
    // below are counted.
    renderer->endFrame(1.0);
    renderer->draw(tw.world(), {});
    std::size_t made = cache.textureCount();
    // Thousands of frames at 800 a second in a pause (game time still) keep every texture.
    for (int i = 0; i < 5000; ++i) renderer->endFrame(1.0);
    EXPECT_EQ(cache.textureCount(), made);
    // Unused for a little less than the idle time: kept; drawn again, the wait starts over.
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS - 0.5);
    EXPECT_EQ(cache.textureCount(), made);
    renderer->draw(tw.world(), {});
    // With T for the idle time, the last draw came at T + 0.5 and this frame ends at 2T, so the
    // textures have waited T - 0.5. Counted from the first draw the wait would be 2T - 1, so this
    // fails if drawing does not renew them.
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS * 2 - 1.0);
    EXPECT_EQ(cache.textureCount(), made);
    // Now 3T + 0.5 has passed since the last draw, so the cache must be empty, and its byte count
    // must return to zero with it.
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS * 4);
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    // Over a memory limit the longest unused go first, until it fits.
    renderer->draw(tw.world(), {});
    std::size_t before = cache.bytes();
    cache.texture("block", 300, 300);  // drawn last: the one that stays
    // The growth in bytes is the cost of the one new texture, which holds as long as the call
    // above made exactly one.
    std::size_t big = cache.bytes() - before;
    // The limit equals that texture's size, so the others must all go, and a cache that meets its
    // limit exactly must not drop more.
    cache.endFrame(50.0, big);
    ASSERT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.bytes(), big);
    cache.texture("block", 300, 300);
    EXPECT_EQ(cache.bytes(), big);  // the same texture, not a new one
}

TEST_F(RenderTest, AnyWindowShapeIsLetterboxedTo16By9) {
    // The width still allows 1280 x 720 at full scale, so the spare height of 280 is split into
    // two bars of 140. The lower bar starts at 860, and stage positions move down by 140.
    SDL_SetWindowSize(display->window(), 1280, 1000);
    shoot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->h, 1000);
    expectColour(640, 100, BLACK, "the bar above the stage");
    expectColour(640, 900, BLACK, "the bar below");
    expectColour(px(-5), py(2) + 140, RED, "the stage sits in the middle at the same scale");
    expectColour(60, 685 + 140, BLUE, "and so do the widgets");
}

TEST_F(RenderTest, TheLeaderboardOverlayDimsTheGameUnderItsPanel) {
    LocalGamesService games(tempDir("render") / "board.sqlite3", "Ace");
    for (int64_t score : {120, 9000, 4500}) games.reportScore(score, "board", [](bool) {});
    games.showLeaderboard();
    // Scores are reported, the board opened and the service flushed before the frame is drawn,
    // since the overlay is drawn from the service object itself.
    games.flush();
    shoot({&games});
    ASSERT_NE(shot, nullptr);
    // Pure red at 102 of 255 is 40% of its brightness. With the tolerance of 39, undimmed red
    // would fail this probe.
    expectColour(px(-5), py(2), {102, 0, 0}, "the game shows dimmed around the panel");
    expectColour(640, 600, {20, 28, 51}, "the panel");
}

TEST_F(RenderTest, ADataFolderThatTakesNoFileIsToldInASmallPanelOverTheGame) {
    SaveProblems problems;
    problems.failed("/home/ann/.local/share/rotorstorm/prefs.txt", "Read-only file system");
    shoot({&problems});
    ASSERT_NE(shot, nullptr);
    // The same point as in the leaderboard test, but here it must keep its full red.
    expectColour(px(-5), py(2), RED, "the game plays on, not dimmed");
    expectColour(640, 450, {20, 28, 51}, "the panel");
    // With RS_KEEP_SHOTS set to a folder, a copy of the picture is left there to look at; the
    // result of the test does not depend on it.
    if (const char* keep = std::getenv("RS_KEEP_SHOTS"))
        IMG_SavePNG(shot, (std::string(keep) + "/save-problems.png").c_str());
}

// Where the non-sky pixels of a band of the frame are.
struct Ink {
    // The bounds start inside out, so the first inked pixel sets all four. A band with no ink
    // keeps -1 on the right and bottom, which fails the position checks.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

TEST(TextRender, LabelsSitAsAlignedAndGrowWithTheWindowWorldTextCentresOnItsObject) {
    TestWorld tw({fixture("render")});
    tw.loadJson(R"({ "objects": [
      { "tag": "MainCamera", "components": [ { "type": "Camera", "background": "#7ec8ff" } ] },
      { "position": [0, -3, 0], "components": [ { "type": "TextMesh", "text": "HHHH", "height": 1, "color": "#000000" } ] },
      { "components": [ { "type": "Canvas" } ], "children": [
        { "components": [ { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "offset": [100, -40], "size": [600, 60] },
                          { "type": "TextLabel", "text": "HHHH", "fontSize": 40, "align": "left", "outline": false } ] },
        { "components": [ { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "offset": [100, -140], "size": [600, 60] },
                          { "type": "TextLabel", "text": "HHHH", "fontSize": 40, "align": "center", "outline": false } ] },
        { "components": [ { "type": "RectTransform", "anchor": [0, 1], "pivot": [0, 1], "offset": [100, -240], "size": [600, 60] },
                          { "type": "TextLabel", "text": "HHHH", "fontSize": 40, "align": "right", "outline": false } ] } ] }
    ] })");
    tw.run(1);
    Display display(Display::Options{true});
    ASSERT_TRUE(display.ok()) << display.error();
    Renderer renderer(display.renderer(), *tw.assets);
    // The whole layout is measured at 1280 x 720 and again at twice that. Expected positions and
    // tolerances are multiplied by the same factor, so text that kept its pixel size would fail
    // the second round.
    for (int scale : {1, 2}) {
        SDL_SetWindowSize(display.window(), 1280 * scale, 720 * scale);
        renderer.draw(tw.world(), {});
        int w = 1280 * scale, h = 720 * scale;
        // Four bytes a pixel with no padding, matching the pitch of w * 4 passed to the read, so
        // the scan can index by y * w + x.
        std::vector<Uint8> pixels(static_cast<std::size_t>(w * h * 4));
        ASSERT_EQ(SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0);
        // Takes rows in reference pixels, scales them to the window and scans its full width, so
        // text that strayed outside its box to the side is still measured.
        auto inkIn = [&](int y0, int y1) {
            Ink ink;
            for (int y = y0 * scale; y < y1 * scale; ++y)
                for (int x = 0; x < w; ++x) {
                    const Uint8* p = &pixels[static_cast<std::size_t>(y * w + x) * 4];
                    // Sums the three channel differences from the sky colour. Pure black scores
                    // 126 + 200 + 255 = 581 and counts as ink, while the faintest edge pixels
                    // below 60 are ignored.
                    if (std::abs(p[0] - 126) + std::abs(p[1] - 200) + std::abs(p[2] - 255) < 60) continue;
                    ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                           std::max(ink.bottom, y)};
                }
            return ink;
        };
        // Boxes (reference pixels, y down): x 100..700; rows 40..100, 140..200, 240..300.
        Ink left = inkIn(40, 100), centre = inkIn(140, 200), right = inkIn(240, 300);
        const int s = scale;
        EXPECT_NEAR(left.left, 100 * s, 6 * s) << "left-aligned text starts at the box";
        // The box runs from 100 to 700, so its middle is 400. The ink's own midpoint is compared,
        // which needs no knowledge of the text's width.
        EXPECT_NEAR((centre.left + centre.right) / 2.0, 400 * s, 3 * s) << "centred text";
        EXPECT_NEAR(right.right, 700 * s, 6 * s) << "right-aligned text ends at the box";
        EXPECT_NEAR((left.top + left.bottom) / 2.0, 70 * s, 3 * s) << "text is centred in the box's height";
        EXPECT_NEAR(left.bottom - left.top, 29 * s, 4 * s) << "40-pixel type has capitals about 29 pixels tall";
        EXPECT_EQ(left.right - left.left, right.right - right.left)
            << "the same text is as wide whatever its alignment";
        // World text 1 unit tall at (0, -3): centred on x 640, y 360 + 3 * 72.
        Ink world = inkIn(500, 640);
        EXPECT_NEAR((world.left + world.right) / 2.0, 640 * s, 3 * s);
        // The same proportion as the labels: 52 of 72 pixels and 29 of 40 are both about 0.72.
        EXPECT_NEAR(world.bottom - world.top, 52 * s, 6 * s) << "capitals of a 72-pixel line";
    }
}

}  // namespace

// The next scene's sprites are drawn off the frame thread while the running
// scene shows and copied into textures a band of rows a frame; when it comes
// in, every texture it draws is ready, and the frame is the one a scene read
// on the spot gives once its large sprites have settled at their size.
TEST_F(RenderTest, AScenePreparedAheadComesInWithItsTexturesMadeAndLooksTheSame) {
    fs::path next = tempDir("render-next");
    fs::create_directories(next / "scenes");
    std::ofstream(next / "scenes" / "Next.json") << R"({ "objects": [
      { "tag": "MainCamera", "position": [0, 0, -27], "components": [ { "type": "Camera", "size": 5 } ] },
      { "position": [-2, 1, 0], "components": [ { "type": "SpriteView", "sprite": "stripes", "size": [8, 4] } ] },
      { "position": [4, -3, 0], "rotation": [0, 0, 30], "components": [ { "type": "SpriteView", "sprite": "halves" } ] },
      { "position": [5, 3, 0], "scale": [2, 1, 1], "components": [ { "type": "SpriteView", "sprite": "block" } ] },
      { "components": [ { "type": "Canvas" } ], "children": [
        { "components": [ { "type": "RectTransform", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 10],
                            "size": [300, 150] }, { "type": "Image", "sprite": "stripes" } ] } ] } ] })";
    // Returns a picture that the caller must free, or null if loading failed. Its checks are
    // EXPECTs because an ASSERT cannot be used in a function that returns a value.
    auto frame = [this](const char* name) {
        auto file = tempDir("render") / name;
        std::string why;
        EXPECT_TRUE(saveScreenshot(display->renderer(), file, why)) << why;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        return rgba;
    };
    // Frames go on while the worker draws (it is given all the time it
    // needs); each frame copies a few rows into the textures.
    auto untilMade = [this](TestWorld& world, const std::function<bool()>& ready) {
        // Ends once the condition holds and nothing is still being prepared. The limit of 20000
        // rounds, each sleeping at least 200 microseconds, turns a stuck worker into a failure
        // instead of a hang. The condition is asked first in each round, so a condition that
        // counts its calls counts rounds.
        for (int i = 0; i < 20000 && (!ready() || renderer->sprites().preparing() > 0); ++i) {
            world.run(1);
            renderer->draw(world.world(), {});
            renderer->sprites().endFrame(world->time().clock(), SpriteCache::MAX_BYTES, 4096);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(renderer->sprites().preparing(), 0u);
    };

    // Two asset folders are given: the scene comes from the temporary one and its sprites from the
    // render fixture.
    TestWorld spot({next, fixture("render")});
    ASSERT_TRUE(spot->loadSceneNow("Next").empty());
    // A new renderer reads this world's assets and starts with an empty cache, so nothing made for
    // the fixture's scene is reused or counted.
    renderer = std::make_unique<Renderer>(display->renderer(), *spot.assets);
    // Waiting twice the settling time lets large sprites move on to textures of their exact size,
    // which is what the prepared scene will be compared with.
    untilMade(spot, [&] { return spot->time().clock() > SpriteCache::SETTLE_SECONDS * 2; });
    // Draws once more after the loop, because the last textures may have been finished in the
    // endFrame that followed its last draw.
    renderer->draw(spot.world(), {});
    SDL_Surface* onTheSpot = frame("spot.png");
    ASSERT_NE(onTheSpot, nullptr);

    TestWorld ahead({next, fixture("render")});
    // The running scene has a camera and no sprites, so the textures counted later come from
    // preparing the next scene.
    ahead.loadJson(R"({"objects": [{"tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    renderer = std::make_unique<Renderer>(display->renderer(), *ahead.assets);
    ahead->prepareScene("Next");
    int frames = 0;
    // The frame counter is reached only once a scene is ready, because && stops at the first false
    // part. The loop therefore runs a few more frames after that before it may end.
    untilMade(ahead, [&] { return !ahead->scenes().readyScenes().empty() && ++frames > 3; });
    std::size_t made = renderer->sprites().textureCount();
    // Stripes is needed at two sizes, 8 x 4 units or 576 x 288 pixels in the world and 300 x 150
    // in the widget; halves and block add one each.
    EXPECT_EQ(made, 4u);
    ahead->loadScene("Next");
    ahead.run(1);
    // Makes sure the prepared scene was the one used; a scene read on the spot could give the same
    // picture and hide the difference.
    ASSERT_TRUE(ahead->scenesLoaded().back().prepared);
    renderer->draw(ahead.world(), {});
    EXPECT_EQ(renderer->sprites().textureCount(), made) << "drawn at a size that was not prepared";
    // Kept in the fixture's member, so its destructor frees this one, while the other picture is
    // freed by hand below.
    shot = frame("ahead.png");
    ASSERT_NE(shot, nullptr);
    // Equal byte counts are required first, since the comparison below reads that many bytes from
    // both pictures.
    ASSERT_EQ(shot->h * shot->pitch, onTheSpot->h * onTheSpot->pitch);
    // Compared byte for byte, with no colour tolerance, so even a sprite slightly rescaled from
    // another size would show.
    EXPECT_EQ(std::memcmp(shot->pixels, onTheSpot->pixels, static_cast<std::size_t>(shot->h * shot->pitch)), 0);
    SDL_FreeSurface(onTheSpot);
}

// How large sprites get their textures: at a bucket size while they change,
// at exactly their size once they hold it (made on the worker, the bucket
// one drawn meanwhile, so the frame never waits), and a prepared one asked
// for with nothing else to draw is waited for, not drawn twice.
TEST_F(RenderTest, ALargeSpriteHeldAtOneSizeGetsATextureOfExactlyThatSize) {
    SpriteCache& cache = renderer->sprites();
    auto side = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    // Game time is advanced by hand in this test and reaches the cache through endFrame.
    double now = 1.0;
    // Growing a pixel a frame: bucket textures only, a handful for 100 sizes.
    for (int i = 0; i < 100; ++i, now += 0.01) {
        cache.texture("block", 300.f + static_cast<float>(i), 300.f + static_cast<float>(i));
        cache.endFrame(now);
    }
    EXPECT_LE(cache.textureCount(), 3u);
    EXPECT_EQ(cache.preparing(), 0u);
    // Held at 450 x 450: a bucket texture until it has held for a while...
    EXPECT_NE(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));
    // Asks for the same size frame after frame until the cache starts preparing it. The limit of 5
    // seconds of game time ends the loop if that does not happen, and the later checks then fail.
    for (; cache.preparing() == 0 && now < 5.0; now += 0.01) {
        cache.texture("block", 450.f, 450.f);
        cache.endFrame(now);
    }
    // ...and while the worker draws it...
    EXPECT_NE(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));
    // The sprite is not asked for here: endFrame alone has to bring in the worker's result. The
    // sleep gives the worker real time while game time creeps on by a millisecond a round.
    for (int i = 0; i < 20000 && cache.preparing() > 0; ++i, now += 0.001) {
        cache.endFrame(now);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // ...then one of exactly that size.
    EXPECT_EQ(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));

    std::size_t before = cache.textureCount();
    // No endFrame comes between preparing and asking, so the request itself must finish the work.
    // It has to return exactly 600 x 600, add one texture with no bucket one beside it, and leave
    // nothing pending.
    cache.prepare("halves", 600.f, 600.f);
    EXPECT_EQ(side(cache.texture("halves", 600.f, 600.f)), (std::pair{600, 600}));
    EXPECT_EQ(cache.textureCount(), before + 1);
    EXPECT_EQ(cache.preparing(), 0u);
}
