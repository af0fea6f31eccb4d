#include "world/ships.h"

int spawnShip(float, float, float) { return 0; }
int spawnHull(float, float, float) { return 0; }
int spawnOar(int, float, float, float) { return 0; }
int spawnCaptain(float, float, float) { return 0; }
int findFreeShipSprite() { return -1; }
bool isBlockedByShip(int, float, float) { return false; }
