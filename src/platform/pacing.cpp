/*
 * Picks a frame's pacing from the display and target rates, and turns measured sleep overshoots
 * into the margin to spin before a deadline. The overshoots go into a ring held by the caller, and
 * the margin is worked out afresh from it on request. A SleepMargin must therefore start with
 * count and next at zero.
 */
#include "platform/pacing.h"

namespace {

constexpr int SAME_RATE_TOLERANCE_HZ = 1;  // 59 and 61 Hz displays count as 60
constexpr double VSYNC_WAIT_SHARE = 0.75;

}  // namespace

PacingMode pacing::choosePacing(bool vsyncAvailable, int refreshHz, int targetFps)
{
    if (!vsyncAvailable || refreshHz <= 0 || targetFps <= 0) return PACING_TIMER;
    const int difference = refreshHz - targetFps;
    if (difference >= -SAME_RATE_TOLERANCE_HZ && difference <= SAME_RATE_TOLERANCE_HZ) return PACING_VSYNC;
    // 144 Hz against 60 fps leaves 84, so both pace; 50 Hz leaves -10, so the timer works alone.
    return difference > 0 ? PACING_VSYNC_AND_TIMER : PACING_TIMER;
}

bool pacing::vsyncWaits(double medianPresentSeconds, double periodSeconds)
{
    return medianPresentSeconds >= VSYNC_WAIT_SHARE * periodSeconds;
}

void pacing::noteOvershoot(SleepMargin& margin, double seconds)
{
    margin.overshoots[margin.next] = seconds > 0.0 ? seconds : 0.0;
    margin.next = (margin.next + 1) % SLEEP_HISTORY;
    if (margin.count < SLEEP_HISTORY) ++margin.count;
}

// The second largest, so one stray long sleep does not keep the margin wide for a whole history.
double pacing::marginSeconds(const SleepMargin& margin)
{
    if (margin.count == 0) return MAX_MARGIN_SECONDS;
    double largest = 0.0;
    double second = 0.0;
    for (int i = 0; i < margin.count; ++i) {
        const double o = margin.overshoots[i];
        if (o > largest) {
            second = largest;
            largest = o;
        } else if (o > second) {
            second = o;
        }
    }
    // Overshoots of 0.0005, 0.003 and 0.0004 s give 0.0005 + 0.0001 = 0.0006 s.
    const double wanted = (margin.count > 1 ? second : largest) + MARGIN_SLACK_SECONDS;
    return wanted < MIN_MARGIN_SECONDS ? MIN_MARGIN_SECONDS
                                       : (wanted > MAX_MARGIN_SECONDS ? MAX_MARGIN_SECONDS : wanted);
}
