// The one record every game object is made of, and the fixed pool that holds them all.
//
// NOTES on roles. Which fields matter depends on what the slot holds, read from the fields alone:
//  - ship root:  shipSprite != -1. Moves, carries crew and ammo, links its parts by slot index.
//  - shot:       ownerIndex != -1 (the slot of the ship that fired it).
//  - ship part:  isShipPart set (hull, oars, captain, cape). Never drawn on its own; painted into
//                its ship's picture at partOffsetX/Y.
//  - anything else (crew figures, candy, debris, dust and smoke puffs) is a plain flying, floating
//    or puffing object driven by its state.
// Objects refer to each other by slot index, never by pointer. Slot 0 is handed out only when every
// other slot is live, and then it is overwritten in place: the pool never runs out.
#pragma once

#include "core/slot.h"
#include "platform/platform.h"

constexpr int MAX_OAR_LINKS = 6;
constexpr int GLOW_AURA = 2;  // glowKind of heavy shots: drawn over a blinking glow

enum BehaviourState {
    STATE_INERT = 0,
    STATE_FLYING = 1,
    STATE_DROPPING = 2,
    STATE_FLOATING = 3,
    STATE_VANISHING = 4,
    STATE_PUFF_GROW = 5,
    STATE_PUFF_FADE = 6,
    STATE_SINKING = 8,
    STATE_SAILING = 10,
    STATE_LOITERING = 11,
    STATE_PICK_TARGET = 12,
};

struct Entity {
    Texture2D texture;  // sheet the entity is drawn from (a copy of a catalogue texture)

    // world position: x across (centre line 600), y height above the surface, z depth (0 nearest)
    float posX;
    float posY;
    float posZ;
    float partOffsetX;  // ship parts: where the part is painted in its ship's 256 x 128 picture
    float partOffsetY;
    float targetX;      // enemy ships: sail target
    float targetZ;
    float velX;         // world units per frame; z motion is scaled by depthScale
    float velY;
    float velZ;

    // drawing
    Color tint;
    float alpha;        // 0..1
    float rotation;     // degrees
    float depthScale;   // 4 - 0.0091 posZ, written whenever the entity is drawn
    float spin;         // degrees per frame while airborne
    float shake;        // rocking amplitude in degrees after a hit
    float sinkProgress; // sinking ships: pixels the picture is lowered
    int frameWidth;
    int frameHeight;
    int flipX;

    int state;          // BehaviourState
    int glowKind;       // GLOW_AURA: drawn with the blinking glow
    int lifetime;       // frames of loot countdown; 666 marks a crew figure
    int frameCol;
    int frameRow;
    int ownerIndex;     // shots: slot of the firing ship; -1 otherwise

    // puffs
    float scaleMax;
    float scale;
    float scaleGrow;
    float scaleShrink;

    // ships
    int shipSprite;     // index into shipTextures; -1: not a ship
    int crew;           // hit points; rows the oars while not 0
    int nextCannon;     // 0..3
    int ammo;
    int candy;          // the player's ship: copy of the shown score
    int hullIndex;
    int oarIndex[MAX_OAR_LINKS];
    int oarPhase;
    int oarStroke;
    int captainIndex;
    int capeIndex;
    int reloadTimer;    // frames
    int headingUp;
    int headingDown;
    int idleTimer;      // frames of loitering left

    // the player's ship: keys held this frame and the fire latches (0 up, 1 pressed, 2 handled)
    int heldUp;
    int heldDown;
    int heldLeft;
    int heldRight;
    int heavyLatch;
    int lightLatch;

    unsigned char auraBlink;
    unsigned char hasGravity;
    unsigned char inUse;
    unsigned char isShipPart;
};

using EntityPool = Entity[MAX_ENTITIES];

// Lifetime: one game.
extern EntityPool entities;

// Takes a slot (1..1023 first, slot 0 only when all of those are live) and writes the allocation
// defaults. Makes exactly one GetRandomValue draw (the lifetime).
int allocEntity(int x, int y, int z, int frameCol, float velX, float velY, float velZ);

// Positions reach the pool as whole numbers, and distance and overlap tests compare them so:
// truncated toward zero.
inline int truncated(float v)
{
    return static_cast<int>(v);
}

// The distance across and in depth between two points, worked on truncated coordinates in double
// precision and truncated again.
int truncatedDistance(float ax, float az, float bx, float bz);

// Frees the slot by writing the reset values.
void resetEntity(int slot);

// The new game's pool: every slot reset, slot 0 first.
void resetPool();
