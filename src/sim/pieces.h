// The pieces a hit or sunk ship throws: crew figures, the cape, loose oars, hull chunks and candy.
#pragma once

// lifetime value that marks a thrown crew figure: it lands with its own sound.
constexpr int CREW_PARTICLE_TAG = 666;

int spawnCrewParticle(int ship);
int spawnCapePiece(int ship);
int releaseOar(int ship, int k);      // throws the ship's k-th oar part itself; -1 when there is none
int spawnHullChunk(int ship, int c);  // c: the chunk's frame column
int spawnCandy(int ship);
