// Enemy steering (pick a target, sail, loiter) and enemy fire.
#pragma once

#include "platform/platform.h"

Vector2 pickSailTarget();  // x = target x, y = target z, inside the playfield trapezoid
void steerEnemy(int index);
void updateEnemyFire();
