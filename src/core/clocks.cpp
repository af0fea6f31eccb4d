// Each clock adds its step to the stored single-precision value and then wraps; the rounding this
// accumulates is part of the game's timing (clockCaptain reaches 1.99999905 after 20 frames and
// only wraps on the 21st), so nothing here is recomputed from a frame count.
#include "core/clocks.h"

float clockPulse = 1.0f;
float clockShake = 1.0f;
float clockDrift = 1.0f;
float clockBob = 1.0f;
float clockCape = 1.0f;
float clockCaptain = 1.0f;

namespace {

constexpr float CLOCK_START = 1.0f;
constexpr float DEGREES_WRAP = 360.0f;
constexpr float CAPTAIN_WRAP = 2.0f;

constexpr float PULSE_STEP = 4.0f;
constexpr float SHAKE_STEP = 8.0f;
constexpr float DRIFT_STEP = 0.01f;
constexpr float BOB_STEP = 0.16f;
constexpr float CAPE_STEP = 8.0f;
constexpr float CAPTAIN_STEP = 0.05f;

void stepAngleClock(float& clock, float step)
{
    clock += step;
    if (clock > DEGREES_WRAP) clock -= DEGREES_WRAP;
}

}  // namespace

void resetClocks()
{
    clockPulse = CLOCK_START;
    clockShake = CLOCK_START;
    clockDrift = CLOCK_START;
    clockBob = CLOCK_START;
    clockCape = CLOCK_START;
    clockCaptain = CLOCK_START;
}

void advanceClocks()
{
    stepAngleClock(clockPulse, PULSE_STEP);
    stepAngleClock(clockShake, SHAKE_STEP);
    stepAngleClock(clockDrift, DRIFT_STEP);
    stepAngleClock(clockBob, BOB_STEP);
    stepAngleClock(clockCape, CAPE_STEP);
    // The captain's two frames: wraps at 2 or above, not strictly above.
    clockCaptain += CAPTAIN_STEP;
    if (clockCaptain >= CAPTAIN_WRAP) clockCaptain -= CAPTAIN_WRAP;
}
