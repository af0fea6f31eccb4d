/*
 * Checks where windowfit::startArea first puts a window on a screen. A table fixes exact results
 * for chosen screens, and a sweep over many screen sizes then checks the rules that must hold
 * whatever the numbers. Both pass a usable area, border widths and a wanted size, and read back
 * the window's own rectangle, which leaves the borders out.
 */
#include <gtest/gtest.h>

#include "platform/window_fit.h"

namespace {

using windowfit::Area;
using windowfit::Borders;

struct Case {
    const char* what;
    Area usable;
    Borders borders;
    int width;
    int height;
    Area expected;
};

constexpr Borders NONE{0, 0, 0, 0};
constexpr Borders FRAMED{22, 1, 1, 1};  // a title bar and thin borders

// Borders come off the room first, then the size is shrunk in proportion and centred. With FRAMED
// on 1024 x 576 the room is 1022 x 553, so 1200 x 600 becomes 1022 x 511; y is 22 for the top
// border plus (553 - 511) / 2 = 21, giving 43.
const Case CASES[] = {
    {"fits: as asked, in the middle", {0, 0, 1280, 720}, NONE, 1200, 600, {40, 60, 1200, 600}},
    {"fits exactly", {0, 0, 1200, 600}, NONE, 1200, 600, {0, 0, 1200, 600}},
    {"a small screen: the largest 2:1 inside", {0, 0, 1024, 576}, NONE, 1200, 600, {0, 32, 1024, 512}},
    {"a narrow screen: limited by the width, rounded down", {0, 0, 1023, 700}, NONE, 1200, 600, {0, 94, 1023, 511}},
    {"a wide, low screen: limited by the height", {0, 0, 1600, 500}, NONE, 1200, 600, {300, 0, 1000, 500}},
    {"the borders count against the room", {0, 0, 1024, 576}, FRAMED, 1200, 600, {1, 43, 1022, 511}},
    {"fits with its borders too", {0, 0, 1280, 720}, FRAMED, 1200, 600, {40, 70, 1200, 600}},
    {"one pixel too wide with the borders", {0, 0, 1201, 700}, FRAMED, 1200, 600, {1, 61, 1199, 599}},
    {"a panel takes the top of the screen", {0, 27, 1366, 741}, NONE, 1200, 600, {83, 97, 1200, 600}},
    {"a second screen to the right", {1920, 0, 1280, 720}, NONE, 1600, 800, {1920, 40, 1280, 640}},
    {"a size of another shape keeps its shape", {0, 0, 1024, 576}, NONE, 1000, 800, {152, 0, 720, 576}},
    {"a size asked for that fits", {0, 0, 1920, 1080}, NONE, 1800, 900, {60, 90, 1800, 900}},
    {"no room at all: one pixel", {0, 0, 0, 0}, NONE, 1200, 600, {0, 0, 1, 1}},
};

TEST(WindowStartArea, FitsTheWindowInsideTheUsableArea)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        const Area got = windowfit::startArea(c.usable, c.borders, c.width, c.height);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

// Whatever the screen, the window and its borders lie inside the usable area.
TEST(WindowStartArea, NeverReachesPastTheUsableArea)
{
    for (int width = 300; width <= 2000; width += 37) {
        for (int height = 200; height <= 1200; height += 41) {
            const Area usable{10, 20, width, height};
            const Area got = windowfit::startArea(usable, FRAMED, 1200, 600);
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            EXPECT_GE(got.x - FRAMED.left, usable.x);
            EXPECT_GE(got.y - FRAMED.top, usable.y);
            EXPECT_LE(got.x + got.width + FRAMED.right, usable.x + usable.width);
            EXPECT_LE(got.y + got.height + FRAMED.bottom, usable.y + usable.height);
            EXPECT_LE(got.width, 1200);
            // Rounding to whole pixels bends the 2:1 shape slightly: 1023 x 511 is off by 1 / 511.
            // The tolerance therefore scales with the height, since one pixel matters more in a
            // small window.
            EXPECT_NEAR(double(got.width) / double(got.height), 2.0, 2.0 / double(got.height));
        }
    }
}

}  // namespace
