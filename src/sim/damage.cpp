// Hits, crew loss and sinking.
//
// Once per frame of play every shot in flight is tested against every ship; the first (lowest
// slot) ship it touches that still has crew takes the hit and the shot is gone. Crew are a ship's
// hit points: at 0 or below the ship breaks up here and now (cape, oars and hull chunks fly off,
// four candies drop) and goes into the sinking state, which the behaviour update plays out.
//
// Every flying piece is made by one of the spawners below. Their random draws come in a fixed
// order: position jitter, then the throw's x, y and z velocity (all before allocation, which
// takes position and velocity), then the spin; candy draws its float time last.
#include "sim/damage.h"

#include <cstdlib>

#include "core/assets.h"
#include "core/flow_state.h"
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
constexpr float PIECE_LIFT = 26.0f;
constexpr int CANDY_PER_WRECK = 4;
constexpr int CHUNKS_PER_WRECK = 8;
constexpr Color ENEMY_CHUNK_TINT = ENEMY_TINT;  // the colour enemy hulls are drawn in

constexpr int CREW_FRAME = 16;
constexpr int CAPE_FRAME = 16;
constexpr int OAR_FRAME = 32;
constexpr int CHUNK_FRAME = 64;
constexpr int CANDY_FRAME = 32;
constexpr float CHUNK_THROW_FACTOR = 0.5f;
constexpr int CANDY_FLOAT_BASE = 800;
constexpr int CANDY_FLOAT_EXTRA = 400;

struct Throw {
    float velX;
    float velY;
    float velZ;
};

// -16..16 across, in thousandths.
float drawJitter()
{
    return static_cast<float>(GetRandomValue(0, 32000)) / 1000.0f - 16.0f;
}

// velX -2..2, velY 1..9 (upward), velZ -1..1.
Throw drawStandardThrow()
{
    Throw t;
    t.velX = static_cast<float>(GetRandomValue(0, 40000)) / 10000.0f - 2.0f;
    t.velY = static_cast<float>(GetRandomValue(0, 8000)) / 1000.0f + 1.0f;
    t.velZ = static_cast<float>(GetRandomValue(0, 20000)) / 10000.0f - 1.0f;
    return t;
}

// velX -1..1, velY 1..5, velZ -1..0: candy always drops toward the viewer.
Throw drawCandyThrow()
{
    Throw t;
    t.velX = static_cast<float>(GetRandomValue(0, 20000)) / 10000.0f - 1.0f;
    t.velY = static_cast<float>(GetRandomValue(0, 4000)) / 1000.0f + 1.0f;
    t.velZ = static_cast<float>(GetRandomValue(0, 10000)) / 10000.0f - 1.0f;
    return t;
}

float drawSpin()
{
    return static_cast<float>(GetRandomValue(-50, 50)) / 10.0f;
}

// A new piece at the ship, lifted above it and shifted across by jitter; the pool takes whole
// numbers, truncated toward zero.
int allocPiece(int ship, float jitter, int frameCol, const Throw& t)
{
    const Entity& s = entities[ship];
    const int x = static_cast<int>(s.posX + jitter);
    const int y = static_cast<int>(s.posY + PIECE_LIFT);
    const int z = static_cast<int>(s.posZ);
    return allocEntity(x, y, z, frameCol, t.velX, t.velY, t.velZ);
}

void makeAirborne(Entity& piece, const Texture2D& texture, int frameSize, int state)
{
    piece.texture = texture;
    piece.frameWidth = frameSize;
    piece.frameHeight = frameSize;
    piece.state = state;
    piece.hasGravity = 1;
    piece.tint = WHITE;
    piece.spin = drawSpin();
}

int truncated(float v)
{
    return static_cast<int>(v);
}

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

int spawnCrewParticle(int ship)
{
    const float jitter = drawJitter();
    const Throw t = drawStandardThrow();
    const int slot = allocPiece(ship, jitter, 0, t);
    makeAirborne(entities[slot], spritesTexture, CREW_FRAME, STATE_FLYING);
    entities[slot].lifetime = CREW_PARTICLE_TAG;
    return slot;
}

int spawnCapePiece(int ship)
{
    const Throw t = drawStandardThrow();
    const int slot = allocPiece(ship, 0.0f, 0, t);
    makeAirborne(entities[slot], capeTexture, CAPE_FRAME, STATE_FLYING);
    entities[slot].isShipPart = 0;
    return slot;
}

// The oar part itself is thrown: it stops being a part and is drawn on its own until it lands.
int releaseOar(int ship, int k)
{
    if (k < 0 || k >= MAX_OAR_LINKS) return -1;
    const int oar = entities[ship].oarIndex[k];
    if (oar == -1) return -1;
    const float jitter = drawJitter();
    const Throw t = drawStandardThrow();
    const Entity& s = entities[ship];
    Entity& piece = entities[oar];
    piece.posX = static_cast<float>(static_cast<int>(s.posX + jitter));
    piece.posY = static_cast<float>(static_cast<int>(s.posY + PIECE_LIFT));
    piece.posZ = static_cast<float>(static_cast<int>(s.posZ));
    piece.velX = t.velX;
    piece.velY = t.velY;
    piece.velZ = t.velZ;
    makeAirborne(piece, oarTexture, OAR_FRAME, STATE_FLYING);
    piece.isShipPart = 0;
    return oar;
}

int spawnHullChunk(int ship, int c)
{
    const float jitter = drawJitter();
    Throw t = drawStandardThrow();
    t.velX *= CHUNK_THROW_FACTOR;
    t.velY *= CHUNK_THROW_FACTOR;
    t.velZ *= CHUNK_THROW_FACTOR;
    const int slot = allocPiece(ship, jitter, c, t);
    makeAirborne(entities[slot], chunksTexture, CHUNK_FRAME, STATE_FLYING);
    return slot;
}

int spawnCandy(int ship)
{
    const float jitter = drawJitter();
    const Throw t = drawCandyThrow();
    const int slot = allocPiece(ship, jitter, 0, t);
    makeAirborne(entities[slot], candyTexture, CANDY_FRAME, STATE_DROPPING);
    entities[slot].lifetime = CANDY_FLOAT_BASE + GetRandomValue(0, CANDY_FLOAT_EXTRA);
    return slot;
}
