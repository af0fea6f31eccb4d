// The player's steering and firing, and cannon fire for any ship.
#pragma once

// The player's shots fired this game (enemy shots are not counted).
extern int heavyShotsFired;
extern int lightShotsFired;

// The new game's shot counts: none fired.
void resetShotCounts();

void updatePlayerControl();
void fireCannon(int shooter, bool light, bool towardViewer);
