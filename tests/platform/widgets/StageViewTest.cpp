// Where the stage sits in a window of any shape, in reference pixels and units.
#include <gtest/gtest.h>

#include "platform/widgets/StageView.hpp"

using namespace platform;

namespace {

TEST(StageView, FitsTheLargest16By9RectangleInTheMiddle) {
    struct Case {
        int w, h;
        Rect view;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 1024, {0, 152, 1280, 720}},  // taller: bars above and below
        {2000, 720, {360, 0, 1280, 720}},   // wider: bars at the sides
        {0, 0, {0, 0.21875f, 1, 0.5625f}},  // a minimised window divides by nothing
    };
    for (auto& c : cases) EXPECT_EQ(StageView::fit(c.w, c.h).rect(), c.view) << c.w << "x" << c.h;
    StageView v = StageView::fit(2560, 1440);  // a HiDPI output of a 1280x720 window
    EXPECT_FLOAT_EQ(v.uiScale(), 2.f);
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(5.f), 144.f);
    Vec2 r = v.toReference(2560.f, 0.f);
    EXPECT_FLOAT_EQ(r.x, 1280.f);
    EXPECT_FLOAT_EQ(r.y, 720.f);
}

}  // namespace
