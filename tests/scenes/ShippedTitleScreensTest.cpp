// The screens the title opens besides play, as a player meets them: each
// comes up from its button and Escape goes back to the title; the credits
// name who made the game and every library it stands on, with its licence.
#include <gtest/gtest.h>

#include <map>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace {

using scenes_test::ShippedPlay;

// A missing object gives a string that names the id, such as "(no madeBy)", so a comparison fails
// with a readable message instead of dereferencing null.
std::string text(ShippedPlay& play, const std::string& id) {
    auto* o = play.world().findByFileId(id);
    return o ? o->get<platform::TextLabel>()->text : "(no " + id + ")";
}

TEST(ShippedTitleScreens, EachOpensFromTheTitleAndEscapeGoesBack) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"stagesButton", "Stages"}, {"creditsButton", "Credits"}};
    ShippedPlay play("Tite_New");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        play.frames(5);
        // Looked up afresh each round, because the round before left the title and loaded it
        // again.
        auto* button = play.world().findByFileId(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        button->get<platform::Button>()->click();
        ASSERT_TRUE(play.until([&] { return play.world().sceneName() == c.scene; }, 2.0));
        play.frames(5);
        // Escape is held across one frame so the game sees it down, then let go so the next round
        // doesn't start with the key still pressed.
        play.downPhysical(*platform::physKeyFromName("escape"));
        play.frames(1);
        play.upPhysical(*platform::physKeyFromName("escape"));
        EXPECT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 2.0));
    }
}

TEST(ShippedTitleScreens, TheCreditsNameTheMakersAndEveryLibraryWithItsLicence) {
    ShippedPlay play("Credits");
    play.frames(2);
    EXPECT_EQ(text(play, "madeBy"), "Made by the Rotorstorm developers");
    const std::map<std::string, std::string> want = {
        {"SDL2", "zlib License"},         {"SDL_image", "zlib License"},
        {"SDL_ttf", "zlib License"},      {"SDL_mixer", "zlib License"},
        {"Box2D", "MIT License"},         {"SQLite", "Public Domain"},
        {"nlohmann-json", "MIT License"}, {"CLI11", "BSD 3-Clause License"},
        {"fmt", "MIT License"},           {"DejaVu fonts", "Bitstream Vera Fonts License"}};
    std::map<std::string, std::string> shown;
    // The walk ends at the first number with no object, so the rows must be numbered from 0
    // without a gap: ten libraries mean lib0 to lib9, each with its licence0 to licence9.
    for (int i = 0; play.world().findByFileId("lib" + std::to_string(i)); ++i)
        shown[text(play, "lib" + std::to_string(i))] = text(play, "licence" + std::to_string(i));
    // Whole maps are compared, so a library missing, added or shown with another licence fails,
    // while the order of the rows is free.
    EXPECT_EQ(shown, want);
}

}  // namespace
