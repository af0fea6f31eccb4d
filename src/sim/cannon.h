// Cannon fire, for any ship.
#pragma once

// A ship's four cannons sit at x offsets -14, -7, 0 and +7 from its posX; shots and their smoke
// both leave from there.
constexpr int CANNON_COUNT = 4;
constexpr int CANNON_SPACING_X = 7;
constexpr int FIRST_CANNON_X = -14;

inline float cannonOffsetX(int cannon)
{
    return static_cast<float>(cannon * CANNON_SPACING_X + FIRST_CANNON_X);
}

// The player's shots fired this game (enemy shots are not counted).
extern int heavyShotsFired;
extern int lightShotsFired;

// The new game's shot counts: none fired.
void resetShotCounts();

// Fires the ship's next cannon: 25 smoke puffs, the shot, its sound; one ammo spent.
void fireCannon(int shooter, bool light, bool towardViewer);
