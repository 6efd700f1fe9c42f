// The house-ad banner along the bottom edge covers no button of any shipped
// screen: every panel and dialog shown at once, touch buttons too.
#include <gtest/gtest.h>

#include "platform/settings/PlayerSettings.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/widgets/WidgetLayout.hpp"
#include "scenes/ShippedData.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// Activates the object before its children and walks the whole subtree, so nested hidden panels
// show too. A child reference that no longer resolves is skipped.
void showAll(SceneObject& o) {
    o.setActive(true);
    for (const ObjectRef& c : o.children())
        if (SceneObject* child = c.get()) showAll(*child);
}

TEST(BannerPlace, NoButtonOfAnyShippedScreenOrTheOptionsIsUnderTheBanner) {
    const Rect banner{BannerArea::X, BannerArea::Y, BannerArea::W, BannerArea::H};
    int buttons = 0;
    for (auto& [name, scene] : scenes_test::shipped("scenes")) {
        testing_support::TestWorld tw;
        // Set before the scene loads, so that the touch buttons are part of the layout being
        // checked.
        tw.settings.set(Choice::TouchButtons, 1);
        ASSERT_TRUE(tw->loadSceneNow(name).empty()) << name;
        tw.run(1);
        LoadErrors errors;
        tw->spawnInPlace(PrefabRef{"options", tw->prefab("options", errors)});
        ASSERT_TRUE(errors.empty()) << describe(errors);
        tw.run(1);
        // Walks a copy of the object list, which keeps the loop valid should activation change the
        // world's own list.
        for (SceneObject* o : std::vector<SceneObject*>(tw->objects())) showAll(*o);
        tw.run(1);
        for (const WidgetNode& n : layoutWidgets(tw.world(), tw->input().showTouchButtons())) {
            if (!n.object->get<Button>()) continue;
            ++buttons;
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges count as apart: a button from y 10 with height 20 clears a banner
            // that starts at y 30.
            bool apart = n.rect.x + n.rect.w <= banner.x || n.rect.x >= banner.x + banner.w ||
                         n.rect.y + n.rect.h <= banner.y || n.rect.y >= banner.y + banner.h;
            EXPECT_TRUE(apart) << name << ": " << n.object->name() << " is under the banner";
        }
    }
    // Guards against an empty pass: with no scenes or buttons found, the loop would check nothing.
    EXPECT_GT(buttons, 50);
}

}  // namespace
