// The browser's fixed-step clock, fed animation-frame timestamps as a display of a given rate
// would give them: the game must see 60 frames per second whatever the rate, one frame per
// animation frame at 60 Hz even when the timestamps wobble, and no burst after a hidden tab.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/web/frame_clock.h"

namespace {

// Animation frames at hz for seconds, each stamp moved by up to jitter milliseconds; returns the
// game frames run and the most run at any one animation frame.
struct DisplayRun {
    int frames;
    int most;
};

DisplayRun runDisplay(web::FrameClock* clock, double* now, double hz, double seconds, double jitter = 0.0)
{
    DisplayRun run{0, 0};
    const int ticks = int(std::lround(hz * seconds));
    const double start = *now;
    for (int i = 1; i <= ticks; ++i) {
        const double wobble = jitter * std::sin(i * 2.3999632);  // irregular, repeatable
        *now = start + 1000.0 * i / hz + wobble;
        const int due = web::framesDue(clock, *now);
        run.frames += due;
        if (due > run.most) run.most = due;
    }
    *now = start + 1000.0 * ticks / hz;
    return run;
}

struct RateCase {
    double hz;
    int mostPerAnimationFrame;
};

TEST(FrameClock, SixtyGameFramesPerSecondAtAnyDisplayRate)
{
    constexpr RateCase CASES[] = {{144.0, 1}, {120.0, 1}, {75.0, 1}, {60.0, 1}, {59.94, 2}, {50.0, 2}, {30.0, 2}};
    for (const RateCase& c : CASES) {
        web::FrameClock clock{};
        double now = 1000.0;
        web::framesDue(&clock, now);
        const DisplayRun run = runDisplay(&clock, &now, c.hz, 20.0);
        EXPECT_NEAR(run.frames, 1200, 1) << c.hz << " Hz";
        EXPECT_EQ(run.most, c.mostPerAnimationFrame) << c.hz << " Hz";
    }
}

TEST(FrameClock, EveryAnimationFrameOfASixtyHertzDisplayRunsOneFrameThoughTheStampsWobble)
{
    web::FrameClock clock{};
    double now = 500.0;
    EXPECT_EQ(web::framesDue(&clock, now), 1);
    for (int i = 1; i <= 600; ++i) {
        const double stamp = now + i * web::STEP_MILLISECONDS + 1.5 * std::sin(i * 1.7);
        ASSERT_EQ(web::framesDue(&clock, stamp), 1) << "animation frame " << i;
    }
}

TEST(FrameClock, TheFirstAnimationFrameRunsAFrameAtOnce)
{
    web::FrameClock clock{};
    EXPECT_EQ(web::framesDue(&clock, 12345.0), 1);
}

TEST(FrameClock, ATabBackFromHidingRunsAFewFramesNotTheLostSeconds)
{
    web::FrameClock clock{};
    double now = 0.0;
    web::framesDue(&clock, now);
    runDisplay(&clock, &now, 60.0, 2.0);
    now += 10000.0;  // ten seconds without an animation frame
    const int burst = web::framesDue(&clock, now);
    EXPECT_GE(burst, 1);
    EXPECT_LE(burst, 3);
    const DisplayRun after = runDisplay(&clock, &now, 60.0, 1.0);
    EXPECT_NEAR(after.frames, 60, 1);
    EXPECT_EQ(after.most, 1);
}

TEST(FrameClock, ARestartedClockRunsOneFrameAtTheNextAnimationFrame)
{
    web::FrameClock clock{};
    double now = 0.0;
    web::framesDue(&clock, now);
    runDisplay(&clock, &now, 30.0, 1.0);
    web::restartFrameClock(&clock);
    EXPECT_EQ(web::framesDue(&clock, now + 60000.0), 1);
}

TEST(FrameClock, TimeGoingBackwardsRunsNothingAndBreaksNothing)
{
    web::FrameClock clock{};
    web::framesDue(&clock, 1000.0);
    EXPECT_EQ(web::framesDue(&clock, 900.0), 0);
    double now = 900.0;
    const DisplayRun run = runDisplay(&clock, &now, 60.0, 1.0);
    EXPECT_NEAR(run.frames, 60, 1);
}

}  // namespace
