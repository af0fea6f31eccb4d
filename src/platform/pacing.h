// Inside the layer only: how a window paces its frames. The choice and the sleep margin are plain
// arithmetic, kept apart from SDL so that they can be tested with made-up displays and sleeps.
#pragma once

enum PacingMode {
    PACING_TIMER,            // no vsync: sleep, then spin for the learnt margin, to each deadline
    PACING_VSYNC,            // the display refreshes at the game's rate: the presents pace
    PACING_VSYNC_AND_TIMER,  // a faster display: vsync against tearing, the timer for the game's rate
};

namespace pacing {

// refreshHz 0: unknown. A display slower than the game's rate gets no vsync, which would slow the
// game down with it.
PacingMode choosePacing(bool vsyncAvailable, int refreshHz, int targetFps);

// A frame paced by vsync alone whose presents come back much sooner than a period means the
// driver does not really wait for the refresh (as under Xvfb): the timer has to pace instead.
bool vsyncWaits(double medianPresentSeconds, double periodSeconds);

// Sleeps overshoot their request by a machine-dependent amount. The margin spun before a deadline
// follows the recent overshoots (the second largest of the last SLEEP_HISTORY, plus a little),
// held between MIN_MARGIN_SECONDS and MAX_MARGIN_SECONDS; with no history yet it is the maximum.
constexpr int SLEEP_HISTORY = 64;
constexpr double MIN_MARGIN_SECONDS = 0.0003;
constexpr double MAX_MARGIN_SECONDS = 0.002;
constexpr double MARGIN_SLACK_SECONDS = 0.0001;

struct SleepMargin {
    double overshoots[SLEEP_HISTORY];
    int count;
    int next;
};

void noteOvershoot(SleepMargin& margin, double seconds);
double marginSeconds(const SleepMargin& margin);

}  // namespace pacing
