// How the window paces its frames, for made-up displays and sleeps.
#include <gtest/gtest.h>

#include "platform/pacing.h"

namespace {

struct DisplayCase {
    bool vsyncAvailable;
    int refreshHz;
    int targetFps;
    PacingMode expected;
};

// 60 game frames a second whatever the display: vsync paces only a display at that rate, a faster
// one keeps vsync against tearing and the timer for the rate, a slower or unknown one the timer.
TEST(Pacing, ChoiceFollowsTheDisplaysRefreshRate)
{
    const DisplayCase CASES[] = {
        {false, 60, 60, PACING_TIMER},  // no vsync (Xvfb)
        {true, 0, 60, PACING_TIMER},    // refresh rate unknown
        {true, 60, 60, PACING_VSYNC},
        {true, 59, 60, PACING_VSYNC},  // 59.94 Hz reported as 59
        {true, 61, 60, PACING_VSYNC},
        {true, 120, 60, PACING_VSYNC_AND_TIMER},  // frames held for two refreshes
        {true, 144, 60, PACING_VSYNC_AND_TIMER},  // held for two or three
        {true, 75, 60, PACING_VSYNC_AND_TIMER},
        {true, 50, 60, PACING_TIMER},  // vsync would slow the game to 50
        {true, 30, 60, PACING_TIMER},
        {true, 60, 0, PACING_TIMER},  // no frame limit
        {false, 144, 60, PACING_TIMER},
    };
    for (const DisplayCase& c : CASES) {
        SCOPED_TRACE(testing::Message() << "vsync " << c.vsyncAvailable << ", " << c.refreshHz << " Hz, " << c.targetFps
                                        << " fps");
        EXPECT_EQ(c.expected, pacing::choosePacing(c.vsyncAvailable, c.refreshHz, c.targetFps));
    }
}

TEST(Pacing, VsyncThatReturnsAtOnceDoesNotCountAsWaiting)
{
    const double period = 1.0 / 60.0;
    EXPECT_TRUE(pacing::vsyncWaits(period, period));
    EXPECT_TRUE(pacing::vsyncWaits(0.8 * period, period));
    EXPECT_FALSE(pacing::vsyncWaits(0.002, period));  // Xvfb: a present takes a copy's time
    EXPECT_FALSE(pacing::vsyncWaits(0.0, period));
}

double marginAfter(const double* overshoots, int count)
{
    pacing::SleepMargin margin{};
    for (int i = 0; i < count; ++i) pacing::noteOvershoot(margin, overshoots[i]);
    return pacing::marginSeconds(margin);
}

TEST(Pacing, MarginStartsWideAndFollowsTheSleepsOvershoot)
{
    EXPECT_DOUBLE_EQ(pacing::MAX_MARGIN_SECONDS, marginAfter(nullptr, 0));

    double quiet[pacing::SLEEP_HISTORY];
    for (double& o : quiet) o = 0.00005;
    EXPECT_DOUBLE_EQ(pacing::MIN_MARGIN_SECONDS, marginAfter(quiet, pacing::SLEEP_HISTORY));

    // A busy machine: overshoots up to 1.2 ms and one stray 6 ms sleep, which is not followed.
    double busy[pacing::SLEEP_HISTORY];
    for (int i = 0; i < pacing::SLEEP_HISTORY; ++i) busy[i] = 0.0002 + 0.001 * double(i % 5) / 4.0;
    busy[10] = 0.006;
    EXPECT_NEAR(0.0012 + pacing::MARGIN_SLACK_SECONDS, marginAfter(busy, pacing::SLEEP_HISTORY), 1e-12);

    double awful[pacing::SLEEP_HISTORY];
    for (double& o : awful) o = 0.004;
    EXPECT_DOUBLE_EQ(pacing::MAX_MARGIN_SECONDS, marginAfter(awful, pacing::SLEEP_HISTORY));
}

TEST(Pacing, MarginForgetsOvershootsOlderThanItsHistory)
{
    pacing::SleepMargin margin{};
    for (int i = 0; i < pacing::SLEEP_HISTORY; ++i) pacing::noteOvershoot(margin, 0.0015);
    EXPECT_NEAR(0.0016, pacing::marginSeconds(margin), 1e-12);
    for (int i = 0; i < pacing::SLEEP_HISTORY - 2; ++i) pacing::noteOvershoot(margin, 0.0);
    EXPECT_NEAR(0.0016, pacing::marginSeconds(margin), 1e-12);  // two long ones are still in view
    pacing::noteOvershoot(margin, 0.0);
    EXPECT_DOUBLE_EQ(pacing::MIN_MARGIN_SECONDS, pacing::marginSeconds(margin));
    pacing::noteOvershoot(margin, -0.001);  // a clock read backwards counts as no overshoot
    EXPECT_DOUBLE_EQ(pacing::MIN_MARGIN_SECONDS, pacing::marginSeconds(margin));
}

}  // namespace
