// The fire gauge: one rise per poll however many shots, a per-frame drain that
// ignores the time scale, and the slider's clamping.
#include <gtest/gtest.h>

#include "platform/widgets/Slider.hpp"
#include "player/FreLimt.hpp"
#include "player/PlayerTestSupport.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;

platform::Slider& gaugeWorld(PlayerWorld& tw, float min = 0.f, float max = 1.f, float start = 0.5f) {
    tw.loadJson(R"({"objects": [
        {"id": "bar", "components": [{"type": "Slider", "minValue": )" +
                std::to_string(min) + R"(, "maxValue": )" + std::to_string(max) + R"(, "value": )" +
                std::to_string(start) + R"(}]},
        {"id": "gauge", "components": [{"type": "FreLimt", "thsSlder": "#bar"}]}]})");
    return *tw->findByFileId("bar")->get<platform::Slider>();
}

TEST(FreLimt, StartsEmptyRisesOncePerPollAndDrainsEveryFrame) {
    PlayerWorld tw;
    platform::Slider& bar = gaugeWorld(tw);
    tw.frame();
    EXPECT_FLOAT_EQ(bar.value(), 0.f);  // emptied at start; nothing to drain at 0
    state::FreLimtState::AddFreLimt = true;
    state::FreLimtState::AddFreLimt = true;  // two shots before one poll
    tw.frame();
    EXPECT_FALSE(state::FreLimtState::AddFreLimt);
    EXPECT_NEAR(bar.value(), 0.099f, 1e-6);
    tw.world().time().setTimeScale(0.f);  // paused: still drains, per frame
    tw.run(9);
    EXPECT_NEAR(bar.value(), 0.090f, 1e-5);
}

TEST(FreLimt, SliderRangeClampsBothEnds) {
    struct Case {
        float min, max, before;
        bool shot;
        float after;
    };
    const std::vector<Case> cases = {
        {0.f, 1.f, 0.95f, true, 0.999f},  // capped at 1, then drained
        {0.f, 1.f, 0.0005f, false, 0.f},  // a tiny value goes below 0 and is clamped
        {0.f, 1.f, 0.f, false, 0.f},      // exactly 0 stays
        {0.f, 2.f, 0.95f, true, 1.049f},  // a wider range holds more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        PlayerWorld tw;
        platform::Slider& bar = gaugeWorld(tw, c.min, c.max);
        tw.frame();
        bar.setValue(c.before);
        state::FreLimtState::AddFreLimt = c.shot;
        tw.frame();
        EXPECT_NEAR(bar.value(), c.after, 1e-5);
    }
}

}  // namespace
