// The four puff emitters: wake, splash, sinking dust and cannon smoke.
#pragma once

void emitWake(int index, bool followHeading);
void emitSplash(int index);
void emitSinkDust(int index);
void emitSmoke(int index, int cannon, bool followHeading);
