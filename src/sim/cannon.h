// Cannon fire, for any ship. Where the cannons sit is part of the ship (world/ships.h).
#pragma once

// The player's shots fired this game (enemy shots are not counted).
extern int heavyShotsFired;
extern int lightShotsFired;

// The new game's shot counts: none fired.
void resetShotCounts();

// Fires the ship's next cannon: 25 smoke puffs, the shot, its sound; one ammo spent.
void fireCannon(int shooter, bool light, bool towardViewer);
