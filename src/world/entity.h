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

// Who writes what. allocEntity writes texture, position, velocity, frameCol and frameRow, alpha,
// rotation, depthScale, state, glowKind, lifetime, ownerIndex and inUse; resetEntity writes every
// field but frameCol, frameRow and capeIndex. Every other write is named below by the stage of the
// frame that makes it: spawning (ship assembly, the emitters, cannon fire, the pieces a hit
// throws, all at birth), behaviour (the per-slot pass), play (player control, enemy steering and
// fire, hits, pickup, reload, score) or drawing (which runs last and writes back into the record).
struct Entity {
    Texture2D texture;  // sheet the entity is drawn from (a copy of a catalogue texture); spawning;
                        // ship roots: drawing (composition gives each its own picture every frame)

    // world position: x across (centre line 600), y height above the surface, z depth (0 nearest)
    float posX;  // behaviour moves it; play steers ships; a loose oar is placed when it is thrown
    float posY;
    float posZ;
    float partOffsetX;  // ship parts: where the part is painted in its ship's 256 x 128 picture; spawning
    float partOffsetY;
    float targetX;  // enemy ships: sail target; behaviour (enemy steering)
    float targetZ;
    float velX;  // world units per frame; z motion is scaled by depthScale
    float velY;  // behaviour: gravity pulls it down
    float velZ;

    // drawing
    Color tint;          // spawning
    float alpha;         // 0..1; behaviour fades vanishing loot and smoke; drawing fades the far ones
    float rotation;      // degrees; behaviour (shake, spin, sinking tilt)
    float depthScale;    // depthScaleAt(posZ); drawing writes it, behaviour and play read it next frame
    float spin;          // degrees per frame while airborne; spawning
    float shake;         // rocking amplitude in degrees after a hit; play (hit) sets it, behaviour decays it
    float sinkProgress;  // sinking ships: pixels the picture is lowered; behaviour
    int frameWidth;      // spawning; ship roots: drawing (composition sets the picture's 256 x 128)
    int frameHeight;
    int flipX;  // mirrored when not 0; nothing sets it after the reset

    int state;     // BehaviourState; behaviour, play (hits sink ships) and spawning
    int glowKind;  // GLOW_AURA: drawn with the blinking glow; spawning (heavy shots)
    int lifetime;  // frames of loot countdown (behaviour counts it down); 666 marks a crew figure
    int frameCol;
    int frameRow;
    int ownerIndex;  // shots: slot of the firing ship; -1 otherwise; spawning

    // puffs, all set by the emitters at birth; behaviour grows and shrinks scale
    float scaleMax;
    float scale;
    float scaleGrow;
    float scaleShrink;

    // ships: spawning assembles them; the rest as noted
    int shipSprite;  // index into shipTextures; -1: not a ship
    int crew;        // hit points; rows the oars while not 0; play (hits)
    int nextCannon;  // 0..3; play (cannon fire)
    int ammo;        // play (cannon fire spends, reload adds)
    int candy;       // the player's ship: copy of the shown score; play (score)
    int hullIndex;
    int oarIndex[MAX_OAR_LINKS];  // play (a sinking throws the oars off)
    int oarPhase;                 // behaviour (rowing)
    int oarStroke;
    int captainIndex;  // play (a sinking takes the captain and the cape away)
    int capeIndex;
    int reloadTimer;  // frames; play (reload)
    int headingUp;    // play (player steering), behaviour (enemy steering)
    int headingDown;
    int idleTimer;  // frames of loitering left; behaviour (enemy steering)

    // the player's ship: keys held this frame and the fire latches (0 up, 1 pressed, 2 handled);
    // play (player control)
    int heldUp;
    int heldDown;
    int heldLeft;
    int heldRight;
    int heavyLatch;
    int lightLatch;

    unsigned char auraBlink;   // drawing: the glow shows on every second draw
    unsigned char hasGravity;  // spawning
    unsigned char inUse;
    unsigned char isShipPart;  // spawning; a thrown cape or oar is no longer a part
};

using EntityPool = Entity[MAX_ENTITIES];

// Lifetime: one game.
extern EntityPool entities;

// Takes a slot (1..1023 first, slot 0 only when all of those are live) and writes the allocation
// defaults. Makes exactly one GetRandomValue draw (the lifetime).
int allocEntity(int x, int y, int z, int frameCol, float velX, float velY, float velZ);

// Positions reach the pool as whole numbers, and distance and overlap tests compare them so:
// truncated toward zero.
inline int truncated(float v) { return static_cast<int>(v); }

// The distance across and in depth between two points, worked on truncated coordinates in double
// precision and truncated again.
int truncatedDistance(float ax, float az, float bx, float bz);

// Frees the slot by writing the reset values.
void resetEntity(int slot);

// The new game's pool: every slot reset, slot 0 first.
void resetPool();
