// Sprite files: a missing or broken one is a load error naming it, and a
// picture is never drawn past its budget of work.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scene/SvgFile.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::fixture;
using testing_support::TestWorld;

namespace {

TEST(SpriteFiles, AMissingOrBrokenSpriteIsALoadErrorNamingIt) {
    TestWorld tw({fixture("render")});
    struct Case {
        const char* sprite;
        const char* message;
    } cases[] = {
        {"nothing_here", "no sprite \"nothing_here\""},
        {"cutoff", "sprite \"cutoff\": render/sprites/cutoff.svg ends before its </svg>"},
        {"words", "sprite \"words\": render/sprites/words.svg is not an SVG picture"},
    };
    for (auto& c : cases) {
        auto errors = tw.tryLoadJson(
            std::string(R"({"objects": [{"id": "x", "components": [{"type": "SpriteView", "sprite": ")") + c.sprite +
            R"("}]}]})");
        ASSERT_EQ(errors.size(), 1u) << c.sprite;
        EXPECT_NE(errors[0].str().find(c.message), std::string::npos) << errors[0].str();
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
