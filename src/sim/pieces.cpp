// Thrown pieces, one row of PIECES per kind. Every piece starts at its ship, lifted 26 above it and
// shifted across by a jitter, and flies off under gravity with a spin. The random draws come in a
// fixed order: the jitter, the throw's x, y and z velocity (all before allocation, which takes
// position and velocity and draws a lifetime of its own), then the spin; candy draws its float time
// last.
#include "sim/pieces.h"

#include "core/assets.h"
#include "sim/random_span.h"
#include "world/entity.h"

namespace {

constexpr float PIECE_LIFT = 26.0f;
constexpr RandomSpan JITTER{0, 32000, 1000.0f, -16.0f};  // across, -16..16
constexpr RandomSpan SPIN{-50, 50, 10.0f, 0.0f};         // degrees per frame

// The standard throw: velX -2..2, velY 1..9 (upward), velZ -1..1.
constexpr RandomSpan THROW_X{0, 40000, 10000.0f, -2.0f};
constexpr RandomSpan THROW_Y{0, 8000, 1000.0f, 1.0f};
constexpr RandomSpan THROW_Z{0, 20000, 10000.0f, -1.0f};
// Candy: velX -1..1, velY 1..5, velZ -1..0, so it always drops toward the viewer.
constexpr RandomSpan CANDY_THROW_X{0, 20000, 10000.0f, -1.0f};
constexpr RandomSpan CANDY_THROW_Y{0, 4000, 1000.0f, 1.0f};
constexpr RandomSpan CANDY_THROW_Z{0, 10000, 10000.0f, -1.0f};

struct PieceKind {
    const Texture2D* texture;
    int frameSize;  // square frames
    int state;      // STATE_DROPPING floats once down, as loot
    bool jittered;  // the cape leaves from right above the ship
    RandomSpan velX;
    RandomSpan velY;
    RandomSpan velZ;
    float throwFactor;  // scales all three velocities
    bool wasShipPart;   // a part of the ship thrown off: no longer painted into its picture
    int lifetime;       // 0 keeps the allocation's own draw
    int lifetimeExtra;  // above 0: lifetime + R(0, lifetimeExtra), drawn after the spin
};

enum PieceId { PIECE_CREW, PIECE_CAPE, PIECE_OAR, PIECE_HULL_CHUNK, PIECE_CANDY, PIECE_KIND_COUNT };

// Indexed by PieceId.
constexpr PieceKind PIECES[PIECE_KIND_COUNT] = {
    {&spritesTexture, 16, STATE_FLYING, true, THROW_X, THROW_Y, THROW_Z, 1.0f, false, CREW_PARTICLE_TAG, 0},  // crew
    {&capeTexture, 16, STATE_FLYING, false, THROW_X, THROW_Y, THROW_Z, 1.0f, true, 0, 0},                     // cape
    {&oarTexture, 32, STATE_FLYING, true, THROW_X, THROW_Y, THROW_Z, 1.0f, true, 0, 0},                       // oar
    {&chunksTexture, 64, STATE_FLYING, true, THROW_X, THROW_Y, THROW_Z, 0.5f, false, 0, 0},  // hull chunk, half throw
    {&candyTexture, 32, STATE_DROPPING, true, CANDY_THROW_X, CANDY_THROW_Y, CANDY_THROW_Z, 1.0f, false, 800, 400},
};

struct Launch {
    float jitter;
    float velX;
    float velY;
    float velZ;
};

Launch drawLaunch(const PieceKind& kind)
{
    Launch l;
    l.jitter = kind.jittered ? drawSpan(JITTER) : 0.0f;
    l.velX = drawSpan(kind.velX) * kind.throwFactor;
    l.velY = drawSpan(kind.velY) * kind.throwFactor;
    l.velZ = drawSpan(kind.velZ) * kind.throwFactor;
    return l;
}

// Where a piece leaves from, in the whole numbers the pool takes.
int launchX(const Entity& ship, const Launch& l) { return truncated(ship.posX + l.jitter); }

int launchY(const Entity& ship) { return truncated(ship.posY + PIECE_LIFT); }

void makeAirborne(Entity& piece, const PieceKind& kind)
{
    piece.texture = *kind.texture;
    piece.frameWidth = kind.frameSize;
    piece.frameHeight = kind.frameSize;
    piece.state = kind.state;
    piece.hasGravity = 1;
    piece.tint = WHITE;
    piece.spin = drawSpan(SPIN);
    if (kind.wasShipPart) piece.isShipPart = 0;
    if (kind.lifetimeExtra > 0) {
        piece.lifetime = kind.lifetime + GetRandomValue(0, kind.lifetimeExtra);
    } else if (kind.lifetime != 0) {
        piece.lifetime = kind.lifetime;
    }
}

int throwPiece(int ship, PieceId id, int frameCol)
{
    const PieceKind& kind = PIECES[id];
    const Launch l = drawLaunch(kind);
    const Entity& s = entities[ship];
    const int slot = allocEntity(launchX(s, l), launchY(s), truncated(s.posZ), frameCol, l.velX, l.velY, l.velZ);
    makeAirborne(entities[slot], kind);
    return slot;
}

}  // namespace

int spawnCrewParticle(int ship) { return throwPiece(ship, PIECE_CREW, 0); }

int spawnCapePiece(int ship) { return throwPiece(ship, PIECE_CAPE, 0); }

// The oar part itself is thrown: it stops being a part and is drawn on its own until it lands.
int releaseOar(int ship, int k)
{
    if (k < 0 || k >= MAX_OAR_LINKS) return -1;
    const int oar = entities[ship].oarIndex[k];
    if (oar == -1) return -1;
    const PieceKind& kind = PIECES[PIECE_OAR];
    const Launch l = drawLaunch(kind);
    const Entity& s = entities[ship];
    Entity& piece = entities[oar];
    piece.posX = static_cast<float>(launchX(s, l));
    piece.posY = static_cast<float>(launchY(s));
    piece.posZ = static_cast<float>(truncated(s.posZ));
    piece.velX = l.velX;
    piece.velY = l.velY;
    piece.velZ = l.velZ;
    makeAirborne(piece, kind);
    return oar;
}

int spawnHullChunk(int ship, int c) { return throwPiece(ship, PIECE_HULL_CHUNK, c); }

int spawnCandy(int ship) { return throwPiece(ship, PIECE_CANDY, 0); }
