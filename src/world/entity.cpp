// The entity pool. Allocation is a linear scan from slot 1; slot 0 is the overflow slot, handed out
// (and overwritten in place) only when every other slot is live, so the pool never runs out and no
// caller ever has to handle a failed allocation.
#include "world/entity.h"

#include <cmath>

#include "core/assets.h"

EntityPool entities;

namespace {

constexpr int FIRST_CHOICE_SLOT = 1;
constexpr int OVERFLOW_SLOT = 0;
constexpr int LOOT_LIFETIME_MIN = 500;
constexpr int LOOT_LIFETIME_MAX = 1200;
constexpr int RESET_LIFETIME = 1000;
constexpr int DEFAULT_FRAME_SIZE = 16;

int findFreeSlot()
{
    for (int slot = FIRST_CHOICE_SLOT; slot < MAX_ENTITIES; ++slot) {
        if (entities[slot].inUse == 0) return slot;
    }
    return OVERFLOW_SLOT;
}

}  // namespace

int allocEntity(int x, int y, int z, int frameCol, float velX, float velY, float velZ)
{
    const int slot = findFreeSlot();
    Entity& e = entities[slot];
    e.texture = spritesTexture;
    e.posX = static_cast<float>(x);
    e.posY = static_cast<float>(y);
    e.posZ = static_cast<float>(z);
    e.velX = velX;
    e.velY = velY;
    e.velZ = velZ;
    e.frameCol = frameCol;
    e.frameRow = 0;
    e.alpha = 1.0f;
    e.rotation = 0.0f;
    e.depthScale = 1.0f;
    e.state = STATE_FLYING;
    e.glowKind = 0;
    e.lifetime = GetRandomValue(LOOT_LIFETIME_MIN, LOOT_LIFETIME_MAX);
    e.ownerIndex = -1;
    e.inUse = 1;
    return slot;
}

// frameCol, frameRow and capeIndex are left alone: allocation and ship assembly always write them
// before anything reads them.
void resetEntity(int slot)
{
    Entity& e = entities[slot];
    e.texture = pumpkinTexture;
    e.posX = 0.0f;
    e.posY = 0.0f;
    e.posZ = 0.0f;
    e.partOffsetX = 0.0f;
    e.partOffsetY = 0.0f;
    e.targetX = 0.0f;
    e.targetZ = 0.0f;
    e.velX = 0.0f;
    e.velY = 0.0f;
    e.velZ = 0.0f;
    e.tint = WHITE;
    e.alpha = 1.0f;
    e.rotation = 0.0f;
    e.depthScale = 1.0f;
    e.spin = 0.0f;
    e.shake = 0.0f;
    e.sinkProgress = 0.0f;
    e.frameWidth = DEFAULT_FRAME_SIZE;
    e.frameHeight = DEFAULT_FRAME_SIZE;
    e.flipX = 0;
    e.state = STATE_INERT;
    e.glowKind = 0;
    e.lifetime = RESET_LIFETIME;
    e.ownerIndex = -1;
    e.scaleMax = 0.0f;
    e.scale = 1.0f;
    e.scaleGrow = 0.0f;
    e.scaleShrink = 0.0f;
    e.shipSprite = -1;
    e.crew = 0;
    e.nextCannon = 0;
    e.ammo = 0;
    e.candy = 0;
    e.hullIndex = -1;
    for (int& oar : e.oarIndex) oar = -1;
    e.oarPhase = 0;
    e.oarStroke = 0;
    e.captainIndex = -1;
    e.reloadTimer = 0;
    e.headingUp = 0;
    e.headingDown = 0;
    e.idleTimer = 0;
    e.heldUp = 0;
    e.heldDown = 0;
    e.heldLeft = 0;
    e.heldRight = 0;
    e.heavyLatch = 0;
    e.lightLatch = 0;
    e.auraBlink = 0;
    e.hasGravity = 0;
    e.inUse = 0;
    e.isShipPart = 0;
}

void resetPool()
{
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
}

int truncatedDistance(float ax, float az, float bx, float bz)
{
    const int dx = truncated(ax) - truncated(bx);
    const int dz = truncated(az) - truncated(bz);
    return static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
}
