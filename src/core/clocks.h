// The six global animation clocks, advanced once at the start of every frame on every screen and
// set back to 1.0 at each new game. They accumulate float rounding on purpose: they are not
// recomputed from a frame count.
#pragma once

extern float clockPulse;    // +4 per frame, wraps above 360
extern float clockShake;    // +8
extern float clockDrift;    // +0.01
extern float clockBob;      // +0.16
extern float clockCape;     // +8
extern float clockCaptain;  // +0.05, wraps at 2 or above

// The angle clocks count degrees; the sines that read them take radians. pi / 180 in single
// precision, as every reader multiplies by it.
constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

void resetClocks();
void advanceClocks();
