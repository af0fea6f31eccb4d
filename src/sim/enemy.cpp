#include "sim/enemy.h"

Vector2 pickSailTarget() { return Vector2{600, 0}; }
void steerEnemy(int) {}
void updateEnemyFire() {}
