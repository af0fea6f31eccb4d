// The player's steering and firing, and cannon fire for any ship.
#pragma once

// The player's shots fired this game (enemy shots are not counted).
extern int heavyShotsFired;
extern int lightShotsFired;

void updatePlayerControl();
void fireCannon(int shooter, bool light, bool towardViewer);
