#include "world/ships.h"

void spawnEnemies() {}
