// Inside the web backend: the fixed-step clock that turns the browser's animation frames, which
// come at whatever rate the display refreshes, into exactly 60 game frames per second.
// Plain arithmetic on timestamps, so it is tested on the host without a browser.
#pragma once

namespace web {

constexpr double STEP_MILLISECONDS = 1000.0 / 60.0;

// Time owed to the game, in milliseconds of animation-frame timestamps.
struct FrameClock {
    bool started;
    double lastTime;
    double owed;
};

// How many game frames to run at an animation frame stamped now (milliseconds). Never more than
// MAX_CATCH_UP: a tab that comes back after being hidden, or a stall, does not run a burst of
// frames to make up the lost time; that time is dropped.
int framesDue(FrameClock* clock, double now);

// Starts the count again at the next animation frame, as after the tab was hidden.
void restartFrameClock(FrameClock* clock);

}  // namespace web
