/*
 * Plays a shipped scene frame by frame under scripted keys. down() and up() only queue events;
 * frames() hands them to the input and steps the world by DT, and tap(), until() and untilFlying()
 * pass time through it. A queued key thus does nothing until the next frame, while click() acts at
 * once.
 */
#include "ShippedPlay.hpp"

#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/widgets/Button.hpp"

namespace scenes_test {

ShippedPlay::ShippedPlay(const std::string& scene, uint64_t seed, platform::GamesService* games) : tw({}, seed, games) {
    auto errors = tw->loadSceneNow(scene);
    EXPECT_TRUE(errors.empty()) << platform::describe(errors);
}

void ShippedPlay::tap(platform::Action k) {
    down(k);
    frames(1);
    // The release is only queued and arrives with the next frame played.
    up(k);
}

void ShippedPlay::frames(int n) {
    for (int i = 0; i < n; ++i) {
        platform::Input& in = tw->input();
        in.beginFrame();
        for (const Event& e : events_) {
            if (e.key != platform::Action::Count)
                e.down ? in.keyDown(e.key) : in.keyUp(e.key);
            else
                e.down ? in.physicalDown(e.physical) : in.physicalUp(e.physical);
        }
        // Cleared in the loop, so with n = 3 the events land in the first frame alone.
        events_.clear();
        tw->runFrame(DT);
    }
}

bool ShippedPlay::until(const std::function<bool()>& done, double limit) {
    // A limit of 2.0 s allows 400 frames; done() is asked before each and once more after the
    // last.
    for (int i = 0; i < static_cast<int>(limit / DT); ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

bool ShippedPlay::click(const std::string& call) {
    for (platform::SceneObject* o : carrying<platform::Button>()) {
        if (!o->activeInHierarchy()) continue;
        auto* b = o->get<platform::Button>();
        for (const platform::OpBinding& on : b->onClick)
            if (on.text == call) {
                b->click();
                return true;
            }
    }
    return false;
}

platform::SceneObject* ShippedPlay::craft() { return tagged("Player"); }

platform::SceneObject* ShippedPlay::tagged(const std::string& tag) { return tw.world().findWithTag(tag); }

void ShippedPlay::untilFlying() {
    // The entry takes 3.5 s, a respawn 2.1 s; flight shows as the craft's first move right.
    platform::SceneObject* c = nullptr;
    ASSERT_TRUE(until([&] { return (c = craft()) != nullptr; }, 3.0)) << "no craft came";
    float x0 = c->position().x;
    // x0 was read from c, so a craft that replaced it does not count.
    ASSERT_TRUE(until([&] { return craft() == c && c->position().x > x0 + 0.05f; }, 5.0)) << "the craft never flew";
}

void ShippedPlay::placeCraft(platform::Vec3 at) {
    if (platform::SceneObject* c = craft()) c->setPosition(at);
}

}  // namespace scenes_test
