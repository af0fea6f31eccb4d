// Shot hits, crew loss, sinking and the pieces a hit or sunk ship throws.
#pragma once

// lifetime value that marks a thrown crew figure: it lands with its own sound.
constexpr int CREW_PARTICLE_TAG = 666;

// The player's shots that hit a ship this game.
extern int heavyHits;
extern int lightHits;

// The new game's hit counts: none yet.
void resetHits();

void checkShotHits();
void hitShip(int ship, int damage);
void sinkShip(int ship);

int spawnCrewParticle(int ship);
int spawnCapePiece(int ship);
int releaseOar(int ship, int k);
int spawnHullChunk(int ship, int c);
int spawnCandy(int ship);
