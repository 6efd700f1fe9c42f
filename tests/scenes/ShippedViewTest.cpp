// What a new player sees: the background layers fill the view also after the
// camera glides back to a checkpoint, and the title's music switch shows the
// player's choice whatever way the title was reached.
#include <gtest/gtest.h>

#include <map>

#include "ShippedData.hpp"
#include "ShippedPlay.hpp"
#include "menus/MusicTitle.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Slider.hpp"
#include "state/PrefKeys.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

constexpr float VIEW_HALF_WIDTH = 8.9f;  // a 16:9 view 10 units tall

// Every layer (the copies sharing a sprite) covers the width of the view.
void expectLayersCoverTheView(ShippedPlay& play, const std::string& when) {
    platform::SceneObject* cam = play.tagged("MainCamera");
    std::map<std::string, std::vector<std::pair<float, float>>> spans;
    for (platform::SceneObject* o : play.world().objects()) {
        if (o->name().rfind("bg_", 0) != 0) continue;
        auto* view = o->get<platform::SpriteView>();
        float half = view->size.x * o->lossyScale().x / 2;
        spans[o->name()].push_back({o->position().x - half, o->position().x + half});
    }
    ASSERT_EQ(spans.size(), 3u);
    for (auto& [layer, list] : spans) {
        std::sort(list.begin(), list.end());
        float covered = cam->position().x - VIEW_HALF_WIDTH;
        for (auto [from, to] : list)
            if (from <= covered + 1e-3f) covered = std::max(covered, to);
        EXPECT_GE(covered, cam->position().x + VIEW_HALF_WIDTH) << layer << " leaves a gap " << when;
    }
}

TEST(ShippedView, BackgroundFillsTheViewWhileTheCameraGlidesBackToACheckpoint) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    play.placeCraft({47.f, 0.f, 0.f});
    play.seconds(2.5);  // through the checkpoint at 50
    play.placeCraft({88.f, 0.f, 0.f});
    play.seconds(0.2);
    expectLayersCoverTheView(play, "in flight");
    play.down(Action::Climb);  // into the sky's lid: the camera glides back 35 units
    ASSERT_TRUE(play.until([&] { return !play.craft(); }, 5.0));
    play.up(Action::Climb);
    for (int f = 0; f < static_cast<int>(3.0 / ShippedPlay::DT); f += 20) {
        play.frames(20);
        expectLayersCoverTheView(play, "after the death, frame " + std::to_string(f));
        if (::testing::Test::HasFailure()) break;
    }
}

// The score, lives and meters sit on a dark strip, drawn before them, so the
// clouds and bright skies behind never wash them out.
TEST(ShippedView, TheTopLeftOfTheHudHasABackingInEveryStage) {
    int stages = 0;
    for (const auto& [name, scene] : scenes_test::shipped("scenes")) {
        // The binding named explicitly: clang (tidy) cannot capture a structured binding yet.
        scenes_test::forEachObject(scene, [&, &name = name](const nlohmann::json& o, const auto&) {
            if (!o.contains("children")) return;
            std::vector<std::string> ids;
            for (const auto& child : o["children"]) ids.push_back(child.value("id", ""));
            auto at = [&ids](const char* id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
            if (at("life0") == static_cast<long>(ids.size())) return;
            ++stages;
            SCOPED_TRACE(name);
            ASSERT_LT(at("hudBack"), static_cast<long>(ids.size())) << "no backing strip";
            for (const char* id : {"scoreCaption", "score", "bestCaption", "best", "life0", "life1", "life2",
                                   "meterCaption", "meter", "gaugeCaption", "gauge"})
                EXPECT_LT(at("hudBack"), at(id)) << id << " is drawn under the strip";
        });
    }
    EXPECT_GE(stages, 7);
}

// Music off, then the title reached after the demo was left by a key.
TEST(ShippedView, TheTitleMusicSwitchShowsMusicOff) {
    ShippedPlay play("Tite_New");
    play.tw.prefs.set(state::MUS_STATUS, 1);
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Demo"; }, 25.0));
    play.seconds(3.0);
    play.down(Action::Exit);
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 1.0));
    play.up(Action::Exit);
    play.seconds(0.5);
    auto titles = play.carrying<menus::MusicTitle>();
    ASSERT_EQ(titles.size(), 1u);
    platform::Slider* toggle = titles[0]->get<menus::MusicTitle>()->thisSwi.get();
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->value(), 0.f) << "the switch shows music on";
}

}  // namespace
