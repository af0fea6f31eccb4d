#include "platform/web/frame_clock.h"

namespace web {

namespace {

constexpr int MAX_CATCH_UP = 3;

// A 60 Hz display's timestamps wobble by a fraction of a millisecond around 16.67; without some
// slack a frame that came a little early would run nothing and the next one two. The slack is
// borrowed from the next frame, so the average stays exactly 60 per second.
constexpr double EARLY_SLACK = 2.0;

}  // namespace

int framesDue(FrameClock* clock, double now)
{
    if (!clock->started) {
        *clock = FrameClock{true, now, STEP_MILLISECONDS};
    }
    const double elapsed = now - clock->lastTime;
    clock->lastTime = now;
    if (elapsed > 0.0) clock->owed += elapsed;
    int frames = 0;
    while (clock->owed >= STEP_MILLISECONDS - EARLY_SLACK && frames < MAX_CATCH_UP) {
        clock->owed -= STEP_MILLISECONDS;
        ++frames;
    }
    if (clock->owed > STEP_MILLISECONDS) clock->owed = 0.0;
    return frames;
}

void restartFrameClock(FrameClock* clock) { clock->started = false; }

}  // namespace web
