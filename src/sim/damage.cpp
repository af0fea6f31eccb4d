// Hits, crew loss and sinking.
//
// Once per frame of play every shot in flight is tested against every ship; the first (lowest
// slot) ship it touches that still has crew takes the hit and the shot is gone. Crew are a ship's
// hit points: at 0 or below the ship breaks up here and now (cape, oars and hull chunks fly off,
// four candies drop) and goes into the sinking state, which the behaviour update plays out.
//
// The pieces a hit or a sinking throws are made in sim/pieces.cpp.
#include "sim/damage.h"

#include <cstdlib>

#include "core/assets.h"
#include "core/flow_state.h"
#include "sim/pieces.h"
#include "world/entity.h"
#include "world/ships.h"

int heavyHits = 0;
int lightHits = 0;

namespace {

constexpr int HIT_REACH = 26;
constexpr float HIT_DEPTH_FACTOR = 10.0f;
constexpr int HEAVY_SHOT_DAMAGE = 30;
constexpr int LIGHT_SHOT_DAMAGE = 10;
constexpr float HIT_SHAKE = 7.5f;
constexpr int CREW_THROWN_MIN = 5;
constexpr int CREW_THROWN_MAX = 10;
constexpr int CANDY_PER_WRECK = 4;
constexpr int CHUNKS_PER_WRECK = 8;
constexpr Color ENEMY_CHUNK_TINT = ENEMY_TINT;  // the colour enemy hulls are drawn in

bool touches(const Entity& shot, const Entity& ship)
{
    const int dx = truncated(shot.posX) - truncated(ship.posX);
    const int dy = truncated(shot.posY) - truncated(ship.posY);
    const int dz = truncated(shot.posZ) - truncated(ship.posZ);
    return std::abs(dx) < HIT_REACH && std::abs(dy) < HIT_REACH &&
           static_cast<float>(std::abs(dz)) < HIT_DEPTH_FACTOR * ship.depthScale;
}

bool isShipTarget(int j, int shotSlot, int owner)
{
    const Entity& e = entities[j];
    return j != shotSlot && j != owner && e.inUse != 0 && e.ownerIndex == -1 && e.shipSprite != -1;
}

// The lowest slot touched by the shot that still has crew, or -1. Sinking ships are passed through.
int findHitShip(int shotSlot)
{
    const Entity& shot = entities[shotSlot];
    for (int j = 0; j < MAX_ENTITIES; ++j) {
        if (!isShipTarget(j, shotSlot, shot.ownerIndex)) continue;
        if (!touches(shot, entities[j])) continue;
        if (entities[j].crew <= 0) continue;
        return j;
    }
    return -1;
}

void countPlayerHit(bool heavy)
{
    if (heavy) {
        ++heavyHits;
    } else {
        ++lightHits;
    }
}

void releaseCape(int ship)
{
    Entity& s = entities[ship];
    if (s.capeIndex == -1) return;
    resetEntity(s.capeIndex);
    spawnCapePiece(ship);
    s.capeIndex = -1;
}

}  // namespace

void resetHits()
{
    heavyHits = 0;
    lightHits = 0;
}

void checkShotHits()
{
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        const Entity& shot = entities[i];
        if (shot.inUse == 0 || shot.ownerIndex == -1) continue;
        const int ship = findHitShip(i);
        if (ship == -1) continue;
        // Read before the hit: the pieces it throws could land in slot 0 when the pool is full.
        const bool heavy = shot.glowKind == GLOW_AURA;
        const bool byPlayer = shot.ownerIndex == playerIndex;
        hitShip(ship, heavy ? HEAVY_SHOT_DAMAGE : LIGHT_SHOT_DAMAGE);
        if (byPlayer) countPlayerHit(heavy);
        resetEntity(i);
    }
}

void hitShip(int ship, int damage)
{
    const int thrown = GetRandomValue(CREW_THROWN_MIN, CREW_THROWN_MAX);
    entities[ship].shake = HIT_SHAKE;
    for (int n = 0; n < thrown; ++n) spawnCrewParticle(ship);
    PlaySound(sounds[SOUND_007_HIT]);
    const bool hadCrew = entities[ship].crew > 0;
    entities[ship].crew -= damage;  // not clamped: a wreck may hold negative crew
    // A ship breaks up once, on the hit that takes its last crew.
    if (hadCrew && entities[ship].crew <= 0) sinkShip(ship);
}

void sinkShip(int ship)
{
    entities[ship].captainIndex = -1;  // no longer painted; its part slot stays in use until the next game
    releaseCape(ship);
    entities[ship].state = STATE_SINKING;
    for (int k = 0; k < CANDY_PER_WRECK; ++k) {
        spawnCandy(ship);
        releaseOar(ship, k);
        entities[ship].oarIndex[k] = -1;
    }
    for (int c = 0; c < CHUNKS_PER_WRECK; ++c) {
        const int chunk = spawnHullChunk(ship, c);
        if (ship != playerIndex) entities[chunk].tint = ENEMY_CHUNK_TINT;
    }
}
