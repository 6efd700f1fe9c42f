/*
 * Tests when a turret fires, from which muzzle, with what turn, and how its scale jumps at each
 * shot. A decision to fire leads to a shot about 1.01 s later, and the helpers step single 0.01 s
 * frames to date each one. Tests that want a single decision set MnSpnTme to 5, which puts the
 * next one beyond the frames they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

struct Turrets : ::testing::Test {
    TestWorld tw{{fixture("enemies")}};

    void load(const std::string& settings, const std::string& rotation = "[0, 0, 0]") {
        tw.loadJson(R"({"objects": [{"id": "t", "prefab": "turret", "rotation": )" + rotation +
                    R"(, "set": {"EnmyTurrt": {)" + settings + "}}}]}");
    }
    std::vector<platform::SceneObject*> shots() {
        std::vector<platform::SceneObject*> out;
        for (auto* o : tw->objects())
            if (o->name() == "turret_shot") out.push_back(o);
        return out;
    }
    // Runs until a shot appears; the frames that took, or 0 if none came.
    int runToNextShot(int maxFrames) {
        std::size_t had = shots().size();
        for (int f = 1; f <= maxFrames; ++f) {
            tw.run(1);
            if (shots().size() > had) return f;
        }
        return 0;
    }
    // Frame numbers at which shots appeared, over `frames` frames.
    std::vector<int> shotFrames(int frames) {
        std::vector<int> at;
        // Call this straight after a load: shots already present would all be dated frame 1.
        std::size_t seen = 0;
        for (int f = 1; f <= frames; ++f) {
            tw.run(1);
            for (std::size_t n = shots().size(); seen < n; ++seen) at.push_back(f);
        }
        return at;
    }
};

TEST_F(Turrets, FirstDecisionOnTheFirstFrameAndItsShotAfterOnePointZeroOneSeconds) {
    load(R"("MnSpnTme": 1)");
    // The decision falls on frame 1, so the shot is absent at frame 101 and there by frame 103.
    tw.run(101);
    EXPECT_TRUE(shots().empty());
    tw.run(2);
    EXPECT_EQ(shots().size(), 1u);
}

TEST_F(Turrets, LaterDecisionsComeAfterMoreThanTheDrawnInterval) {
    struct Case {
        float minSeconds;
    };
    // With a minimum of 0 some gaps must be under 0.3 s, shorter than the wait before a shot, so a
    // new decision must not cancel a pending shot.
    for (Case c : {Case{1.f}, Case{0.f}, Case{2.5f}}) {
        SCOPED_TRACE(c.minSeconds);
        load(R"("MnSpnTme": )" + std::to_string(c.minSeconds));
        // The wait from decision to shot is constant, so gaps between shots equal gaps between
        // decisions.
        std::vector<int> at = shotFrames(40000);
        ASSERT_GT(at.size(), 40u);
        float shortest = 1e9f, longest = 0.f;
        for (std::size_t i = 1; i < at.size(); ++i) {
            float gap = static_cast<float>(at[i] - at[i - 1]) / 100.f;
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
        }
        EXPECT_GE(shortest, c.minSeconds);
        EXPECT_LE(longest, c.minSeconds + 3.f + 0.011f);
        // The whole range is used.
        EXPECT_LT(shortest, c.minSeconds + 0.3f);
        EXPECT_GT(longest, c.minSeconds + 2.7f);
    }
}

TEST_F(Turrets, DoubleTurretFiresTheSecondMuzzleHalfASecondLater) {
    load(R"("MnSpnTme": 5, "isDoubleFre": true)");
    // These 1.6 s take in shots at about 1.02 s and 1.52 s.
    std::vector<int> at = shotFrames(160);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1] - at[0], 50, 1);
    tw.run(20);  // the recoil pulse is over: the muzzles are back where they fired from
    auto s = shots();
    platform::SceneObject& t = *tw->findByFileId("t");
    EXPECT_NEAR(s[0]->position().y, t.findChild("muzzle0")->position().y, 1e-4);
    EXPECT_NEAR(s[1]->position().y, t.findChild("muzzle1")->position().y, 1e-4);
}

TEST_F(Turrets, SingleTurretFiresOnlyTheFirstMuzzle) {
    load(R"("MnSpnTme": 5)");
    tw.run(300);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_NEAR(shots()[0]->position().y, tw->findByFileId("t")->findChild("muzzle0")->position().y, 1e-4);
}

// The shot takes the quaternion's z, sin(angle / 2), as a turn in degrees: a turret at 60 gives
// sin 30 = 0.5, so its shot turns half a degree, not 60.
TEST_F(Turrets, ShotTurnIsTheQuaternionZComponentInDegrees) {
    struct Case {
        const char* rotation;
        float shotZ;
    };
    const Case cases[] = {
        {"[0, 0, 0]", 0.f}, {"[0, 0, 90]", std::sin(45.f * platform::DEG_TO_RAD)}, {"[0, 0, 60]", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        load(R"("MnSpnTme": 5)", c.rotation);
        tw.run(110);
        ASSERT_EQ(shots().size(), 1u);
        platform::Vec3 r = shots()[0]->eulerAngles();
        EXPECT_NEAR(r.z, c.shotZ, 1e-4);
        EXPECT_EQ(r.x, 0.f);
        EXPECT_EQ(r.y, 0.f);
    }
}

TEST_F(Turrets, NothingAdvancesWhileTimeStands) {
    load(R"("MnSpnTme": 5)");
    tw.run(50);
    tw->time().setTimeScale(0.f);
    // If frozen frames counted, the shot would appear among these 500; instead the 50 before and
    // the 55 after add up to 105, just past its due time.
    tw.run(500);
    EXPECT_TRUE(shots().empty());
    tw->time().setTimeScale(1.f);
    tw.run(55);
    EXPECT_EQ(shots().size(), 1u);
}

// Each shot pulses the scale up to (0.18, 0.12) at once and back to
// (0.13, 0.09) 0.101 s later, whatever it was before; z stays.
TEST_F(Turrets, RecoilPulseOnEveryShot) {
    struct Case {
        const char* scale;
        bool isDouble;
    };
    // The second case starts away from both pulse sizes, which shows that the pulse sets fixed
    // values rather than scaling the current ones.
    for (Case c : {Case{"[0.13, 0.09, 0.7]", false}, Case{"[0.5, 0.4, 0.7]", true}}) {
        SCOPED_TRACE(c.scale);
        tw.loadJson(std::string(R"({"objects": [{"id": "t", "prefab": "turret", "scale": )") + c.scale +
                    R"(, "set": {"EnmyTurrt": {"MnSpnTme": 5, "isDoubleFre": )" + (c.isDouble ? "true" : "false") +
                    "}}}]}");
        platform::SceneObject& t = *tw->findByFileId("t");
        const platform::Vec3 before = t.localScale();
        int framesToShot = 0;
        for (int shot = 0; shot < (c.isDouble ? 2 : 1); ++shot) {
            SCOPED_TRACE(shot);
            platform::Vec3 waiting = t.localScale();
            framesToShot = runToNextShot(120);
            ASSERT_GT(framesToShot, 0);
            // Frame 5 after the shot lies inside the 0.101 s pulse, frame 15 past it.
            tw.run(5);
            EXPECT_NEAR(t.localScale().x, 0.18f, 1e-5);
            EXPECT_NEAR(t.localScale().y, 0.12f, 1e-5);
            tw.run(10);
            EXPECT_NEAR(t.localScale().x, 0.13f, 1e-5);
            EXPECT_NEAR(t.localScale().y, 0.09f, 1e-5);
            EXPECT_FLOAT_EQ(t.localScale().z, 0.7f);
            // Before the first shot the scale must still be the loaded one; before the second it
            // must already be the resting one just checked.
            EXPECT_EQ(waiting, shot == 0 ? before : t.localScale()) << "no pulse before the shot";
        }
        if (c.isDouble) {
            // The last count began 15 frames after the first shot, so about 35 frames of waiting
            // plus 15 make the half second.
            EXPECT_NEAR(framesToShot + 15, 50, 1) << "the second shot half a second after the first";
        }
    }
}

}  // namespace
