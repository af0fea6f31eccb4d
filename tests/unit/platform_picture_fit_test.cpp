// Where the 1200 x 600 picture lies in a window: whole multiples when they fill it well, otherwise
// the largest 2:1 fit, centred; on a high-DPI display by its physical pixels.
#include <gtest/gtest.h>

#include "platform/gl/picture_fit.h"

namespace {

struct FitCase {
    int width, height;
    pictureFit::Placement expected;
};

TEST(PictureFit, WindowSizesGiveThePicturesRectangle)
{
    const FitCase CASES[] = {
        {1200, 600, {0, 0, 1200, 600}},       // 1x: drawn as it is
        {2400, 1200, {0, 0, 2400, 1200}},     // 2x
        {1920, 1080, {0, 60, 1920, 960}},     // 1.6: whole multiple too far off, fitted
        {1366, 768, {0, 42, 1366, 683}},      // width-limited, odd width halves down
        {1280, 720, {40, 60, 1200, 600}},     // 1.07: 1x fills it well enough
        {1500, 900, {0, 75, 1500, 750}},      // 1.25: fitted, letterboxed top and bottom
        {1024, 768, {0, 128, 1024, 512}},     // smaller than the picture: fitted
        {844, 390, {32, 0, 780, 390}},        // height-limited: 2H x H
        {390, 844, {0, 324, 390, 195}},       // portrait
        {3600, 1800, {0, 0, 3600, 1800}},     // 3x
        {2639, 1319, {119, 59, 2400, 1200}},  // 2.198: 2x is 0.91 of it, whole
        {2000, 1000, {0, 0, 2000, 1000}},     // 1.67: fitted exactly
        {1333, 667, {66, 33, 1200, 600}},     // 1.111: floor / s = 0.9002, 1x
        {1334, 667, {0, 0, 1334, 667}},       // 1.1117: floor / s = 0.8996, fitted (height 667)
        {0, 600, {0, 0, 0, 0}},               // a window of no size
    };
    for (const FitCase& c : CASES) {
        const pictureFit::Placement got = pictureFit::fitPicture(c.width, c.height, 1200, 600);
        EXPECT_EQ(got.x, c.expected.x) << c.width << " x " << c.height;
        EXPECT_EQ(got.y, c.expected.y) << c.width << " x " << c.height;
        EXPECT_EQ(got.width, c.expected.width) << c.width << " x " << c.height;
        EXPECT_EQ(got.height, c.expected.height) << c.width << " x " << c.height;
    }
}

struct WindowCase {
    pictureFit::WindowSize window;
    pictureFit::Placement expected;
    bool direct;
};

// A high-DPI window reports its logical size in the desktop's units and its drawable in pixels:
// the picture follows the pixels.
TEST(PictureFit, HighDpiWindowsScaleByTheirDrawablePixels)
{
    const WindowCase CASES[] = {
        {{1200, 600, 1200, 600}, {0, 0, 1200, 600}, true},
        {{1200, 600, 2400, 1200}, {0, 0, 2400, 1200}, false},  // a 2x display
        {{1200, 600, 1800, 900}, {0, 0, 1800, 900}, false},    // 1.5x: fitted
        {{750, 450, 1500, 900}, {0, 75, 1500, 750}, false},
        {{600, 300, 1200, 600}, {0, 0, 1200, 600}, true},  // a half-size window on a 2x display
    };
    for (const WindowCase& c : CASES) {
        const pictureFit::Placement got = pictureFit::pictureInWindow(c.window, 1200, 600);
        EXPECT_EQ(got.x, c.expected.x) << "drawable width " << c.window.drawableWidth;
        EXPECT_EQ(got.y, c.expected.y) << "drawable width " << c.window.drawableWidth;
        EXPECT_EQ(got.width, c.expected.width) << "drawable width " << c.window.drawableWidth;
        EXPECT_EQ(got.height, c.expected.height) << "drawable width " << c.window.drawableWidth;
        EXPECT_EQ(pictureFit::drawnDirectly(c.window, 1200, 600), c.direct) << c.window.drawableWidth;
    }
}

}  // namespace
