/*
 * Checks the six global animation clocks, which resetClocks sets to 1 and advanceClocks steps
 * together, each by its own amount. The table pins single-precision results, rounding included,
 * and the last test checks that a game frame advances them exactly once.
 */
#include "core/clocks.h"
#include "game_fixture.h"
#include "shell/flow.h"

namespace {

void advance(int frames)
{
    for (int i = 0; i < frames; ++i) advanceClocks();
}

// Values worked out once in single precision and pinned. Where a double-precision stepping would
// land elsewhere the case says so.
struct ClockCase {
    const char* name;
    float* clock;
    int frames;
    float expected;
};

// A wrap subtracts the full turn rather than restarting at a fixed value: bob passes 360 by about
// 0.04 and keeps that remainder.
const ClockCase CLOCK_CASES[] = {
    {"pulse before its wrap", &clockPulse, 89, 357.0f},
    {"pulse wraps on 361", &clockPulse, 90, 1.0f},
    {"shake before its wrap", &clockShake, 44, 353.0f},
    {"shake wraps on 361", &clockShake, 45, 1.0f},
    {"cape wraps with shake", &clockCape, 45, 1.0f},
    {"captain one rounding short of 2", &clockCaptain, 20, 1.99999905f},  // exact stepping would wrap to 0 here
    {"captain wraps on the 21st", &clockCaptain, 21, 0.0499989986f},
    {"captain after 40", &clockCaptain, 40, 0.999999166f},
    {"captain still short of 2 at 60", &clockCaptain, 60, 1.99999821f},
    {"bob before its wrap", &clockBob, 2243, 359.886719f},  // exact: 359.88
    {"bob wraps", &clockBob, 2244, 0.0467224121f},          // exact: 0.04
    {"drift after 1000", &clockDrift, 1000, 11.0001574f},   // exact: 11.0
};

TEST(Clocks, PinnedValuesAfterFrames)
{
    for (const ClockCase& c : CLOCK_CASES) {
        SCOPED_TRACE(c.name);
        // The clocks are globals, so without this the frames of the case before would count too.
        resetClocks();
        advance(c.frames);
        EXPECT_FLOAT_EQ(*c.clock, c.expected);
    }
}

TEST(Clocks, DriftStaysCloseToTheExactSum)
{
    resetClocks();
    // Starts at 1.0 to match the reset value. After 1000 steps the clock is about 0.00016 off,
    // well within the allowed 0.001.
    double exact = 1.0;
    for (int i = 0; i < 1000; ++i) {
        advanceClocks();
        exact += 0.01;
    }
    EXPECT_NEAR(clockDrift, exact, 1e-3);
}

TEST(Clocks, EveryClockStepsOnceFromTheSameFrame)
{
    resetClocks();
    advanceClocks();
    EXPECT_EQ(clockPulse, 5.0f);
    EXPECT_EQ(clockShake, 9.0f);
    EXPECT_FLOAT_EQ(clockDrift, 1.01f);
    EXPECT_FLOAT_EQ(clockBob, 1.16f);
    EXPECT_EQ(clockCape, 9.0f);
    EXPECT_FLOAT_EQ(clockCaptain, 1.05f);
}

class ClocksInGame : public GameFixture {};

TEST_F(ClocksInGame, EachFrameAdvancesTheClocksOnceAndANewGameRestartsThem)
{
    runFrames(3);
    // Three steps of 4 from 1 give 13, and three of 8 give 25. A second advance in any frame would
    // overshoot both.
    EXPECT_EQ(clockPulse, 13.0f);
    EXPECT_EQ(clockShake, 25.0f);
    resetGame();
    const float* clocks[] = {&clockPulse, &clockShake, &clockDrift, &clockBob, &clockCape, &clockCaptain};
    for (const float* clock : clocks) EXPECT_EQ(*clock, 1.0f);
}

}  // namespace
