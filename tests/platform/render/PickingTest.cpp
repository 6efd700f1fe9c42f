// Picking by the pictures objects show: the top one under a point, every one
// a box touches; what is not drawn is not picked.
#include <gtest/gtest.h>

#include "platform/render/Picking.hpp"
#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Builds a small scene of sprites with known centres, sizes and layers, then checks which object a
// point or a box selects. The test hides one object and deactivates another, both above the flyer
// and covering it, so either would win there if it still counted. Point queries give one object or
// null, while box queries fill a vector that the caller passes in.
SceneObject& pictured(TestWorld& tw, const char* name, Vec3 at, Vec3 size, int32_t layer,
                      SceneObject* parent = nullptr) {
    SceneObject& o = tw->create(name, parent);
    o.setLocalPosition(at);
    SpriteView& s = o.add<SpriteView>();
    s.sprite = {"bonus_5"};
    s.size = size;
    s.layer = layer;
    return o;
}

}  // namespace

TEST(Picking, TheTopPictureUnderThePointAndEveryOneABoxTouches) {
    TestWorld tw;
    SceneObject& sky = pictured(tw, "sky", {0, 0, 0}, {40, 20, 0}, -20);
    SceneObject& flyer = pictured(tw, "flyer", {4, 1, 0}, {1.2f, 0.6f, 0}, 3);
    SceneObject& turret = pictured(tw, "turret", {8, -3, 0}, {1, 1, 0}, 3);
    SceneObject& muted = pictured(tw, "muted", {4, 1, 0}, {3, 3, 0}, 9);
    muted.get<SpriteView>()->shown = false;
    SceneObject& asleep = pictured(tw, "asleep", {4, 1, 0}, {3, 3, 0}, 9);
    asleep.setActive(false);
    // A parent drawn only through its child, 2 units to its right.
    SceneObject& holder = tw->create("holder");
    holder.setLocalPosition({-6, 0, 0});
    pictured(tw, "arm", {2, 0, 0}, {1, 1, 0}, 5, &holder);
    // The arm is left out and its parent is listed, so a hit on the arm has to come back as the
    // holder. The null entry has to be passed over.
    std::vector<SceneObject*> all = {&sky, &flyer, &turret, &muted, &asleep, &holder, nullptr};

    struct Case {
        Vec3 at;
        SceneObject* expected;
    };
    // The flyer is 1.2 wide around x 4 and ends at 4.6, so 4.55 hits it and 4.7 falls through to
    // the sky. The arm's centre is at -6 + 2 = -4.
    for (const Case& c :
         {Case{{4, 1, 0}, &flyer}, Case{{4.55f, 1.25f, 0}, &flyer}, Case{{4.7f, 1, 0}, &sky}, Case{{8, -3, 0}, &turret},
          Case{{-4, 0, 0}, &holder}, Case{{-6, 0, 0}, &sky}, Case{{30, 0, 0}, nullptr}}) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(pickAt(all, c.at), c.expected);
    }

    std::vector<SceneObject*> hit;
    // The corners come with the larger x and y first, so the box must be put in order before
    // testing.
    pickInBox({&flyer, &turret, &holder, &muted}, {9, 2, 0}, {3, -4, 0}, hit);
    EXPECT_EQ(hit, (std::vector<SceneObject*>{&flyer, &turret}));
    // This box lies wholly inside the arm's picture, and the reused vector must lose its earlier
    // hits.
    pickInBox({&flyer, &turret, &holder}, {-4.4f, 0.1f, 0}, {-4.2f, 0.2f, 0}, hit);
    EXPECT_EQ(hit, (std::vector<SceneObject*>{&holder}));
}
