#include "sim/player.h"

int heavyShotsFired = 0;
int lightShotsFired = 0;

void updatePlayerControl() {}
void fireCannon(int, bool, bool) {}
