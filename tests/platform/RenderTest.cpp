// Headless frames read back from the PNG they are saved as.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <memory>

#include "platform/input/KeyNames.hpp"
#include "platform/render/Display.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/SaveProblems.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/scene/SvgFile.hpp"
#include "platform/widgets/StageView.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::fixture;
using testing_support::tempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};
// SKY is the scene's background #7ec8ff in decimal. A probe that finds it has hit a spot where
// nothing was drawn.
constexpr Rgb SKY{126, 200, 255}, RED{255, 0, 0}, BLUE{0, 0, 255}, GREEN{0, 255, 0}, BLACK{0, 0, 0};

// Camera at (1, -1), 10 units tall on a 1280x720 frame: 72 pixels a unit.
int px(float x) { return static_cast<int>(640 + (x - 1.f) * 72.f); }
// World y goes up and frame y goes down, hence the minus. The point (-5, 2) lands at 640 - 432 =
// 208 across and 360 - 216 = 144 down.
int py(float y) { return static_cast<int>(360 - (y + 1.f) * 72.f); }

// Objects stand 2 units, or 144 pixels, apart, so unit sprites do not touch unless two are put on
// one spot to test the draw order. The upper row is for turns and mirroring, the lower one for
// order, hiding and size. The widget sits 10 pixels in from the bottom left corner and covers x 10
// to 110 and y 660 to 710 of the frame. The camera's size 5 is half the height it shows.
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

// Sets up a world with the scene above, a display without a visible window and a renderer on both.
// Tests that need pixels call shoot() and probe the surface it leaves in shot; the others work on
// the renderer and its sprite cache directly.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() : tw({fixture("render")}) {
        tw.loadJson(SCENE);
        tw.run(1);
        display = std::make_unique<Display>(Display::Options{true});
        renderer = std::make_unique<Renderer>(display->renderer(), *tw.assets);
    }
    ~RenderTest() override {
        // The fixture owns shot, so a test that assigns its own surface to it must not free it.
        // Only the last one is freed here, so shoot() is for one call per test.
        if (shot) SDL_FreeSurface(shot);
    }

    // Draws a frame, saves it as a PNG and reads the PNG back.
    void shoot(const std::vector<const OverlaySource*>& overlays = {}) {
        // A failed ASSERT leaves just this helper, not the test that called it. That is why
        // callers check shot for null before probing.
        ASSERT_TRUE(display->ok()) << display->error();
        renderer->draw(tw.world(), overlays);
        auto file = tempDir("render") / "frame.png";
        std::string why;
        ASSERT_TRUE(saveScreenshot(display->renderer(), file, why)) << why;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 fixes the bytes in memory as red, green, blue, alpha on any byte order, which
        // at() relies on.
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    Rgb at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than four bytes times the width.
        auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void expectColour(int x, int y, Rgb want, const char* what) const {
        Rgb got = at(x, y);
        // Each channel may be off by up to 39, which leaves room for blending and rounding. The
        // colours probed for still stay apart: the dimmed red of 102 is far from 255, and the
        // panel's (20, 28, 51) differs from black by its blue alone.
        EXPECT_TRUE(std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 && std::abs(got.b - want.b) < 40)
            << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b;
    }

    // The order matters: members are destroyed from the last to the first, so the renderer goes
    // before the display and the assets it was built on.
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
    // A unit sprite reaches 36 pixels from its centre, so 30 is inside and 45 outside. Turned by
    // 60 degrees it reaches 36 * 0.5 = 18, so 27 shows sky where an unturned sprite would still
    // cover it. At 150 degrees the half width is about 31, so 15 lies well within one half. The
    // stretched block is 0.5 * 2 = 1 unit wide and 2 tall: 30 across and 60 down are inside, 45
    // across is not.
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
    // The angles lie on both sides of 90 and beyond 180, so squashed and mirrored views are
    // covered. Both must come from stretching the texture that exists, not from making one for the
    // width seen.
    for (float angle : {10.f, 80.f, 100.f, 170.f, 250.f}) {
        for (SceneObject* o : tw->objects())
            if (o->get<SpriteView>()) o->setRotation({0.f, angle, 0.f});
        renderer->draw(tw.world(), {});
        // Game time stands still at 0, so no texture goes for being idle, and an equal count at
        // the end means that none was added.
        renderer->endFrame(0.0);
    }
    EXPECT_EQ(renderer->sprites().textureCount(), made);
}

TEST_F(RenderTest, TexturesGoByGameTimeUnusedAndByMemoryNotByFrameCount) {
    SpriteCache& cache = renderer->sprites();
    // Sets the cache's clock to 1.0 before the draw, so the textures made next count as last used
    // at that time.
    renderer->endFrame(1.0);
    renderer->draw(tw.world(), {});
    std::size_t made = cache.textureCount();
    // Thousands of frames at 800 a second in a pause (game time still) keep every texture.
    for (int i = 0; i < 5000; ++i) renderer->endFrame(1.0);
    EXPECT_EQ(cache.textureCount(), made);
    // Unused for a little less than the idle time: kept; drawn again, the wait starts over.
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS - 0.5);
    EXPECT_EQ(cache.textureCount(), made);
    // This use falls at IDLE_SECONDS + 0.5. The next check comes IDLE_SECONDS - 0.5 later, so the
    // textures stay only if the draw restarted their wait.
    renderer->draw(tw.world(), {});
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS * 2 - 1.0);
    EXPECT_EQ(cache.textureCount(), made);
    renderer->endFrame(1.0 + SpriteCache::IDLE_SECONDS * 4);
    EXPECT_EQ(cache.textureCount(), 0u);
    // The byte count has to fall along with the textures, as the memory limit below works from it.
    EXPECT_EQ(cache.bytes(), 0u);
    // Over a memory limit the longest unused go first, until it fits.
    renderer->draw(tw.world(), {});
    // Measures the large texture by the growth it causes. That number then serves as the limit, so
    // there is room for it and nothing else, and the scene's older textures must all go.
    std::size_t before = cache.bytes();
    cache.texture("block", 300, 300);  // drawn last: the one that stays
    std::size_t big = cache.bytes() - before;
    cache.endFrame(50.0, big);
    ASSERT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.bytes(), big);
    cache.texture("block", 300, 300);
    EXPECT_EQ(cache.bytes(), big);  // the same texture, not a new one
}

TEST_F(RenderTest, AnyWindowShapeIsLetterboxedTo16By9) {
    // Resized before the frame is drawn. The width still gives a 1280x720 stage, which leaves
    // (1000 - 720) / 2 = 140 rows above and below. Rows 100 and 900 are therefore in the bars, and
    // the points known from the full frame move down by 140.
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
    games.flush();
    shoot({&games});
    ASSERT_NE(shot, nullptr);
    expectColour(px(-5), py(2), {102, 0, 0}, "the game shows dimmed around the panel");
    expectColour(640, 600, {20, 28, 51}, "the panel");
}

TEST_F(RenderTest, ADataFolderThatTakesNoFileIsToldInASmallPanelOverTheGame) {
    SaveProblems problems;
    problems.failed("/home/ann/.local/share/rotorstorm/prefs.txt", "Read-only file system");
    shoot({&problems});
    ASSERT_NE(shot, nullptr);
    // The same point that the leaderboard darkens to 102 must keep its full red here.
    expectColour(px(-5), py(2), RED, "the game plays on, not dimmed");
    expectColour(640, 450, {20, 28, 51}, "the panel");
    // For a look by eye: when the variable names an existing folder, the frame is written there
    // too. The result is not checked, so a failed save does not fail the test.
    if (const char* keep = std::getenv("RS_KEEP_SHOTS")) IMG_SavePNG(shot, (std::string(keep) + "/save-problems.png").c_str());
}

// Where the non-sky pixels of a band of the frame are.
struct Ink {
    // Starts inside out, so the first pixel found sets all four sides. A band without ink keeps
    // right below left and fails the position checks.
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
    for (int scale : {1, 2}) {
        SDL_SetWindowSize(display.window(), 1280 * scale, 720 * scale);
        renderer.draw(tw.world(), {});
        int w = 1280 * scale, h = 720 * scale;
        std::vector<Uint8> pixels(static_cast<std::size_t>(w * h * 4));
        ASSERT_EQ(SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0);
        auto inkIn = [&](int y0, int y1) {
            Ink ink;
            for (int y = y0 * scale; y < y1 * scale; ++y)
                for (int x = 0; x < w; ++x) {
                    const Uint8* p = &pixels[static_cast<std::size_t>(y * w + x) * 4];
                    if (std::abs(p[0] - 126) + std::abs(p[1] - 200) + std::abs(p[2] - 255) < 60) continue;
                    ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
                }
            return ink;
        };
        // Boxes (reference pixels, y down): x 100..700; rows 40..100, 140..200, 240..300.
        Ink left = inkIn(40, 100), centre = inkIn(140, 200), right = inkIn(240, 300);
        const int s = scale;
        EXPECT_NEAR(left.left, 100 * s, 6 * s) << "left-aligned text starts at the box";
        EXPECT_NEAR((centre.left + centre.right) / 2.0, 400 * s, 3 * s) << "centred text";
        EXPECT_NEAR(right.right, 700 * s, 6 * s) << "right-aligned text ends at the box";
        EXPECT_NEAR((left.top + left.bottom) / 2.0, 70 * s, 3 * s) << "text is centred in the box's height";
        EXPECT_NEAR(left.bottom - left.top, 29 * s, 4 * s) << "40-pixel type has capitals about 29 pixels tall";
        EXPECT_EQ(left.right - left.left, right.right - right.left) << "the same text is as wide whatever its alignment";
        // World text 1 unit tall at (0, -3): centred on x 640, y 360 + 3 * 72.
        Ink world = inkIn(500, 640);
        EXPECT_NEAR((world.left + world.right) / 2.0, 640 * s, 3 * s);
        EXPECT_NEAR(world.bottom - world.top, 52 * s, 6 * s) << "capitals of a 72-pixel line";
    }
}

TEST(StageView, FitsTheLargest16By9RectangleInTheMiddle) {
    // 1280x1024 allows 1280 * 9 / 16 = 720 rows, with (1024 - 720) / 2 = 152 above. 2000x720
    // allows 720 * 16 / 9 = 1280 columns, with 360 at each side. An empty window is treated as
    // 1x1, giving a height of 0.5625 with 0.21875 above it.
    struct Case {
        int w, h;
        Rect view;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 1024, {0, 152, 1280, 720}},  // taller: bars above and below
        {2000, 720, {360, 0, 1280, 720}},   // wider: bars at the sides
        {0, 0, {0, 0.21875f, 1, 0.5625f}},  // a minimised window divides by nothing
    };
    for (auto& c : cases) EXPECT_EQ(StageView::fit(c.w, c.h).rect(), c.view) << c.w << "x" << c.h;
    StageView v = StageView::fit(2560, 1440);  // a HiDPI output of a 1280x720 window
    EXPECT_FLOAT_EQ(v.uiScale(), 2.f);
    // The argument is half the height seen, as in the camera's size: 1440 / (2 * 5) = 144.
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(5.f), 144.f);
    // The output's top right corner becomes (1280, 720), so reference y is counted up from the
    // bottom while output y goes down.
    Vec2 r = v.toReference(2560.f, 0.f);
    EXPECT_FLOAT_EQ(r.x, 1280.f);
    EXPECT_FLOAT_EQ(r.y, 720.f);
}

TEST(SpriteFiles, AMissingOrBrokenSpriteIsALoadErrorNamingIt) {
    TestWorld tw({fixture("render")});
    // One case each for a sprite that is not there, a picture that stops early and a file that is
    // something else. One world serves all three, so a failed load must leave it able to take the
    // next.
    struct Case {
        const char* sprite;
        const char* message;
    } cases[] = {
        {"nothing_here", "no sprite \"nothing_here\""},
        {"cutoff", "sprite \"cutoff\": render/sprites/cutoff.svg ends before its </svg>"},
        {"words", "sprite \"words\": render/sprites/words.svg is not an SVG picture"},
    };
    for (auto& c : cases) {
        auto errors = tw.tryLoadJson(std::string(R"({"objects": [{"id": "x", "components": [{"type": "SpriteView", "sprite": ")") +
                                     c.sprite + R"("}]}]})");
        ASSERT_EQ(errors.size(), 1u) << c.sprite;
        EXPECT_NE(errors[0].str().find(c.message), std::string::npos) << errors[0].str();
        // The path leads to the sprite setting itself, so the author of a scene can find the entry
        // as well as the file.
        EXPECT_NE(errors[0].str().find("/objects/0/components/0/sprite"), std::string::npos) << errors[0].str();
    }
}

// A picture of many shapes, fine at its own size, asked for far larger:
// drawn smaller, within the budget, rather than stalling for minutes had its
// shapes covered it. (Small shapes here, so the drawing itself is quick.)
TEST(SpriteFiles, AManyShapedPictureScaledUpIsDrawnWithinItsBudget) {
    auto file = testing_support::tempDir("svg") / "many.svg";
    {
        std::ofstream out(file);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)";
        for (int i = 0; i < 1000; ++i) out << R"(<rect width="1" height="1" fill="#102030"/>)";
        out << "</svg>";
    }
    SvgFile svg = SvgFile::read(file);
    ASSERT_TRUE(svg.ok()) << svg.problem;
    SDL_Surface* small = svg.rasterise(64, 64, 4096);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->w, 64) << "within the budget: the size asked for";
    SDL_FreeSurface(small);
    SDL_Surface* big = svg.rasterise(4096, 4096, 4096);
    ASSERT_TRUE(big);
    EXPECT_LE(svg.shapes * big->w * big->h, SvgFile::MAX_RASTER_WORK);
    EXPECT_GT(big->w, 900) << "as large as the budget allows";
    EXPECT_EQ(big->w, big->h);
    SDL_FreeSurface(big);
}

}  // namespace

// The next scene's sprites are drawn off the frame thread while the running
// scene shows and copied into textures a band of rows a frame; when it comes
// in, every texture it draws is ready, and the frame is the one a scene read
// on the spot gives once its large sprites have settled at their size.
TEST_F(RenderTest, AScenePreparedAheadComesInWithItsTexturesMadeAndLooksTheSame) {
    // The new folder holds just the scene file; its sprites come from the fixture folder, which
    // both worlds list as their second root.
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
    // Hands back a surface the caller must free, or null when the picture cannot be read. It uses
    // EXPECT because an ASSERT needs a function that returns nothing.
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
        // Goes on until ready() holds and nothing is left in preparation. The bound of 20000
        // turns, at least 4 seconds of sleep, makes a stuck worker fail the check after the loop
        // instead of hanging the run.
        for (int i = 0; i < 20000 && (!ready() || renderer->sprites().preparing() > 0); ++i) {
            world.run(1);
            renderer->draw(world.world(), {});
            // The low third argument keeps the rows copied per frame few, so the textures really
            // fill over a number of frames.
            renderer->sprites().endFrame(world->time().clock(), SpriteCache::MAX_BYTES, 4096);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(renderer->sprites().preparing(), 0u);
    };

    TestWorld spot({next, fixture("render")});
    ASSERT_TRUE(spot->loadSceneNow("Next").empty());
    // Assets belong to a world, so each world gets its own renderer. This also starts it with an
    // empty sprite cache.
    renderer = std::make_unique<Renderer>(display->renderer(), *spot.assets);
    // Waits past the settling time, so the large sprites have changed from their stand-by size to
    // their exact one. A picture taken earlier could differ from the prepared scene's.
    untilMade(spot, [&] { return spot->time().clock() > SpriteCache::SETTLE_SECONDS * 2; });
    renderer->draw(spot.world(), {});
    SDL_Surface* onTheSpot = frame("spot.png");
    ASSERT_NE(onTheSpot, nullptr);

    TestWorld ahead({next, fixture("render")});
    // The running scene has a camera and no sprites, so the textures counted below can come only
    // from the scene being prepared.
    ahead.loadJson(R"({"objects": [{"tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    renderer = std::make_unique<Renderer>(display->renderer(), *ahead.assets);
    ahead->prepareScene("Next");
    int frames = 0;
    // The frame counter moves only once the scene is ready, because && stops before it. Those
    // extra frames let the renderer take up the scene; without them, nothing in preparation could
    // mean not begun instead of finished.
    untilMade(ahead, [&] { return !ahead->readyScenes().empty() && ++frames > 3; });
    std::size_t made = renderer->sprites().textureCount();
    // Stripes at 8 x 4 units (576x288 pixels) and again as the 300x150 widget, then halves at one
    // unit and block stretched to 2 x 1.
    EXPECT_EQ(made, 4u);
    // Only asks for the change; the scene comes in during the frame run next.
    ahead->loadScene("Next");
    ahead.run(1);
    ASSERT_TRUE(ahead->scenesLoaded().back().prepared);
    renderer->draw(ahead.world(), {});
    EXPECT_EQ(renderer->sprites().textureCount(), made) << "drawn at a size that was not prepared";
    shot = frame("ahead.png");
    ASSERT_NE(shot, nullptr);
    // Equal sizes first, as memcmp reads that many bytes from both surfaces. The comparison is
    // exact, so a texture stretched from another size would show.
    ASSERT_EQ(shot->h * shot->pitch, onTheSpot->h * onTheSpot->pitch);
    EXPECT_EQ(std::memcmp(shot->pixels, onTheSpot->pixels, static_cast<std::size_t>(shot->h * shot->pitch)), 0);
    SDL_FreeSurface(onTheSpot);
}

// How large sprites get their textures: at a bucket size while they change,
// at exactly their size once they hold it (made on the worker, the bucket
// one drawn meanwhile, so the frame never waits), and a prepared one asked
// for with nothing else to draw is waited for, not drawn twice.
TEST_F(RenderTest, ALargeSpriteHeldAtOneSizeGetsATextureOfExactlyThatSize) {
    SpriteCache& cache = renderer->sprites();
    // Asks the texture for its real size, which may differ from the size it was requested at.
    auto side = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    // A clock moved by hand, so holding a size for a while does not depend on how fast the test
    // runs.
    double now = 1.0;
    // Growing a pixel a frame: bucket textures only, a handful for 100 sizes.
    for (int i = 0; i < 100; ++i, now += 0.01) {
        cache.texture("block", 300.f + static_cast<float>(i), 300.f + static_cast<float>(i));
        cache.endFrame(now);
    }
    EXPECT_LE(cache.textureCount(), 3u);
    // No size was held during the growth, so the worker was not given any exact texture to draw.
    EXPECT_EQ(cache.preparing(), 0u);
    // Held at 450 x 450: a bucket texture until it has held for a while...
    EXPECT_NE(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));
    // Keeps asking for one size until the cache hands the job to the worker. The limit on the
    // clock ends the loop if that never happens, and the check for the exact size then fails.
    for (; cache.preparing() == 0 && now < 5.0; now += 0.01) {
        cache.texture("block", 450.f, 450.f);
        cache.endFrame(now);
    }
    // ...and while the worker draws it...
    EXPECT_NE(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));
    // endFrame() has to go on being called here, since it is what takes in the worker's finished
    // picture.
    for (int i = 0; i < 20000 && cache.preparing() > 0; ++i, now += 0.001) {
        cache.endFrame(now);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // ...then one of exactly that size.
    EXPECT_EQ(side(cache.texture("block", 450.f, 450.f)), (std::pair{450, 450}));

    std::size_t before = cache.textureCount();
    cache.prepare("halves", 600.f, 600.f);
    // Asked for right after prepare(), with no frame in between, so the call itself must wait for
    // the worker to give the exact size at once.
    EXPECT_EQ(side(cache.texture("halves", 600.f, 600.f)), (std::pair{600, 600}));
    // One texture more, not two: no texture of a bucket size was made for halves while the
    // prepared one was under way.
    EXPECT_EQ(cache.textureCount(), before + 1);
    EXPECT_EQ(cache.preparing(), 0u);
}

namespace {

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
        for (int x = 14; x < 1050; x += 4) ASSERT_EQ(at(x, 50), strip) << "at x " << x << " after " << shot + 1 << " shots";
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
                    if (x < 640) lastLeft = std::max(lastLeft, x);
                    else firstRight = std::min(firstRight, x);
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
