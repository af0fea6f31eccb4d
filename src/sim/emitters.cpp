#include "sim/emitters.h"

void emitWake(int, bool) {}
void emitSplash(int) {}
void emitSinkDust(int) {}
void emitSmoke(int, int, bool) {}
