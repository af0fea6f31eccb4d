// Ship assembly from a root and its part entities, and the clearance test that keeps ships apart.
#pragma once

#include "core/palette.h"
#include "platform/platform.h"

constexpr int ENEMY_CREW = 50;
constexpr Color ENEMY_TINT = ORANGE;

// A ship's four cannons sit at x offsets -14, -7, 0 and +7 from its posX; shots and their smoke
// both leave from there.
constexpr int CANNON_COUNT = 4;
constexpr int CANNON_SPACING_X = 7;
constexpr int FIRST_CANNON_X = -14;

inline float cannonOffsetX(int cannon) { return static_cast<float>(cannon * CANNON_SPACING_X + FIRST_CANNON_X); }

int spawnShip(float x, float y, float z);  // returns the root's slot

// The player's ship: a ship at (700, 0, 400) with 100 crew, drawn untinted. Returns its root's slot;
// on the new game's empty pool that is slot 1, its parts 2 to 8 and its picture 0.
int spawnPlayerShip();
int spawnHull(float x, float y, float z);
int spawnOar(int oar, float x, float y, float z);
int spawnCaptain(float x, float y, float z);
int findFreeShipSprite();  // lowest free picture slot 0..7, -1 if none
bool isBlockedByShip(int excludeIndex, float x, float z);
