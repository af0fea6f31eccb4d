/*
 * Holds six clock values at 1.0; resetting and advancing change nothing.
 */
#include "shell/clocks.h"

float clockPulse = 1.0f;
float clockShake = 1.0f;
float clockDrift = 1.0f;
float clockBob = 1.0f;
float clockCape = 1.0f;
float clockCaptain = 1.0f;

void resetClocks() {}
void advanceClocks() {}
