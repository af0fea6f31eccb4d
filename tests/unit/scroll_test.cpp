/*
 * Checks how the panel and backdrop scroll counters move, first by calling the step function
 * directly from zeroed counters, then through whole flow frames on the title screen. The panel and
 * the backdrop each pair a position with their own phase, which lets only every second call move
 * it. Because the phases are separate, a new game can restart the panel without disturbing the
 * backdrop. The counters are globals, so the direct tests set all five before they count calls.
 */
#include "game_fixture.h"
#include "render/scroll.h"
#include "shell/flow.h"

namespace {

void startFromProcessStart()
{
    backdropScroll = 0;
    backdropScrollPhase = 0;
    panelScrollX = 0;
    panelScrollY = 0;
    panelScrollPhase = 0;
}

TEST(ScrollCounters, StepOnEveryOtherCallAndWrap)
{
    struct Case {
        int calls;
        int panelX;
        int panelY;
        int backdrop;
    };
    const Case cases[] = {
        {1, 63, 1, 1},                                         // the first call steps
        {2, 63, 1, 1},                                         // the second does not
        {3, 62, 2, 2},     {62, 33, 31, 31}, {63, 32, 0, 32},  // panelScrollY: 31 wraps to 0
        {127, 0, 0, 64},   {129, 63, 1, 65},                   // panelScrollX: 0 wraps to 63, period 128 calls
        {510, 1, 31, 255}, {511, 0, 0, 0},                     // backdropScroll: 255 wraps to 0
        {513, 63, 1, 1},                                       // period 512 calls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        // Every row counts from zero, so the rows stay independent. Call n has made (n + 1) / 2
        // steps: 63 calls give 32 steps, hence 64 - 32 = 32 across.
        startFromProcessStart();
        for (int i = 0; i < c.calls; ++i) stepScrollCounters();
        EXPECT_EQ(panelScrollX, c.panelX);
        EXPECT_EQ(panelScrollY, c.panelY);
        EXPECT_EQ(backdropScroll, c.backdrop);
    }
}

TEST(ScrollCounters, NewGameResetsThePanelCountersOnly)
{
    startFromProcessStart();
    // Calls 1, 3, 5 and 7 step, which leaves the backdrop at 4 with phase 1, so its next call is
    // an idle one.
    for (int i = 0; i < 7; ++i) stepScrollCounters();
    resetPanelScroll();
    EXPECT_EQ(panelScrollX, 0);
    EXPECT_EQ(panelScrollY, 0);
    EXPECT_EQ(panelScrollPhase, 0);
    EXPECT_EQ(backdropScroll, 4);
    EXPECT_EQ(backdropScrollPhase, 1);
    // The panel counters step on the first call after the reset; the desert keeps its pace.
    stepScrollCounters();
    EXPECT_EQ(panelScrollX, 63);
    EXPECT_EQ(backdropScroll, 4);
}

class ScrollInGame : public GameFixture {};

TEST_F(ScrollInGame, CountersCrawlBehindTheTitleAndResetGameKeepsTheDesert)
{
    EXPECT_EQ(panelScrollX, 0);
    // The backdrop's start is read rather than assumed; ten frames hold five steps from either
    // phase and bring the phase back.
    const int backdropAtStart = backdropScroll;
    const int phaseAtStart = backdropScrollPhase;
    stepFlowFrames(10);  // title wait, no key
    EXPECT_EQ(screenState, SCREEN_TITLE);
    EXPECT_EQ(panelScrollX, 59);
    EXPECT_EQ(panelScrollY, 5);
    EXPECT_EQ(backdropScroll, (backdropAtStart + 5) % 256);
    EXPECT_EQ(backdropScrollPhase, phaseAtStart);

    resetGame();
    EXPECT_EQ(panelScrollX, 0);
    EXPECT_EQ(backdropScroll, (backdropAtStart + 5) % 256);
}

}  // namespace
