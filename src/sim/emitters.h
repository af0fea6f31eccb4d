// The four puff emitters: wake, splash, sinking dust and cannon smoke.
#pragma once

// A ship's four cannons sit at x offsets -14, -7, 0 and +7 from its posX; shots and their smoke
// both leave from there.
constexpr int CANNON_COUNT = 4;
constexpr int CANNON_SPACING_X = 7;
constexpr int FIRST_CANNON_X = -14;

void emitWake(int index, bool followHeading);
void emitSplash(int index);
void emitSinkDust(int index);
void emitSmoke(int index, int cannon, bool followHeading);
