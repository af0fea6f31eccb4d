// Shot hits, crew loss and sinking.
#pragma once

// The player's shots that hit a ship this game.
extern int heavyHits;
extern int lightHits;

// The new game's hit counts: none yet.
void resetHits();

void checkShotHits();
void hitShip(int ship, int damage);
void sinkShip(int ship);
