#include "sim/damage.h"

int heavyHits = 0;
int lightHits = 0;

void checkShotHits() {}
void hitShip(int, int) {}
void sinkShip(int) {}
int spawnCrewParticle(int) { return -1; }
int spawnCapePiece(int) { return -1; }
int releaseOar(int, int) { return -1; }
int spawnHullChunk(int, int) { return -1; }
int spawnCandy(int) { return -1; }
