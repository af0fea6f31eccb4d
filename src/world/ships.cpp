// Ship assembly. A ship is a root slot that moves and fights plus part slots (hull, four oars,
// captain, cape) that only say what is painted where in the ship's 256 x 128 picture. The order
// of the allocations below fixes which slots the pieces get: on an empty pool the root is slot 1,
// the hull 2, the oars 3 to 6, the captain 7 and the cape 8.
#include "world/ships.h"

#include <cmath>

#include "core/assets.h"
#include "world/entity.h"
#include "world/ship_layout.h"

namespace {

constexpr int START_AMMO = 4;
constexpr int PLAYER_CREW = 100;
constexpr float PLAYER_START_X = 700.0f;
constexpr float PLAYER_START_Y = 0.0f;
constexpr float PLAYER_START_Z = 400.0f;
constexpr int OAR_COUNT = 4;

// Two ships closer than this (strictly, in both directions) are in each other's way.
constexpr float CLEARANCE_X = 65.0f;
constexpr float CLEARANCE_Z = 30.0f;

struct PartLayout {
    const Texture2D* texture;
    int frameWidth;
    int frameHeight;
    int frameCol;
    int frameRow;
    float offsetX;  // where the part is painted in the ship's picture
    float offsetY;
};

constexpr PartLayout HULL_PART{&hullTexture, SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT, 0, 0, 0.0f, 0.0f};
constexpr PartLayout OAR_PART{&oarTexture, OAR_FRAME_SIZE, OAR_FRAME_SIZE, 0, 0, OAR_OFFSET_X, OAR_OFFSET_Y};
constexpr PartLayout CAPTAIN_PART{&spritesTexture, 16, 16, 2, 0, CAPTAIN_OFFSET_X, CAPTAIN_OFFSET_Y};

int allocPartAt(float x, float y, float z)
{
    return allocEntity(truncated(x), truncated(y), truncated(z), 0, 0.0f, 0.0f, 0.0f);
}

int spawnPart(const PartLayout& layout, float offsetX, float x, float y, float z)
{
    const int slot = allocPartAt(x, y, z);
    Entity& part = entities[slot];
    part.texture = *layout.texture;
    part.frameWidth = layout.frameWidth;
    part.frameHeight = layout.frameHeight;
    part.frameCol = layout.frameCol;
    part.frameRow = layout.frameRow;
    part.partOffsetX = offsetX;
    part.partOffsetY = layout.offsetY;
    part.state = STATE_INERT;
    part.isShipPart = 1;
    return slot;
}

}  // namespace

int spawnShip(float x, float y, float z)
{
    const int root = allocPartAt(x, y, z);
    entities[root].shipSprite = findFreeShipSprite();
    entities[root].crew = ENEMY_CREW;
    entities[root].ammo = START_AMMO;
    entities[root].nextCannon = 0;

    const int hull = spawnHull(x, y, z);
    entities[root].tint = ENEMY_TINT;
    entities[root].hullIndex = hull;

    for (int i = 0; i < OAR_COUNT; ++i) entities[root].oarIndex[i] = spawnOar(i, x, y, z);
    entities[root].captainIndex = spawnCaptain(x, y, z);

    // The cape keeps the allocation's flying state and the default 16 x 16 frame; with no velocity
    // and no gravity it stays put.
    const int cape = allocPartAt(x, y, z);
    entities[root].capeIndex = cape;
    entities[cape].texture = capeTexture;
    entities[cape].partOffsetX = CAPE_OFFSET_X;
    entities[cape].partOffsetY = CAPE_OFFSET_Y;
    entities[cape].isShipPart = 1;
    return root;
}

int spawnPlayerShip()
{
    const int root = spawnShip(PLAYER_START_X, PLAYER_START_Y, PLAYER_START_Z);
    entities[root].crew = PLAYER_CREW;
    entities[root].tint = WHITE;
    return root;
}

int spawnHull(float x, float y, float z) { return spawnPart(HULL_PART, HULL_PART.offsetX, x, y, z); }

int spawnOar(int oar, float x, float y, float z)
{
    return spawnPart(OAR_PART, OAR_PART.offsetX + OAR_SPACING_X * static_cast<float>(oar), x, y, z);
}

int spawnCaptain(float x, float y, float z) { return spawnPart(CAPTAIN_PART, CAPTAIN_PART.offsetX, x, y, z); }

int findFreeShipSprite()
{
    bool taken[SHIP_TEXTURE_COUNT] = {};
    for (const Entity& e : entities) {
        if (e.inUse != 0 && isShipPicture(e.shipSprite)) taken[e.shipSprite] = true;
    }
    for (int sprite = 0; sprite < SHIP_TEXTURE_COUNT; ++sprite) {
        if (!taken[sprite]) return sprite;
    }
    return -1;
}

bool isBlockedByShip(int excludeIndex, float x, float z)
{
    for (int j = 0; j < MAX_ENTITIES; ++j) {
        const Entity& e = entities[j];
        if (e.inUse == 0 || e.shipSprite == -1 || j == excludeIndex) continue;
        if (std::fabs(x - e.posX) < CLEARANCE_X && std::fabs(z - e.posZ) < CLEARANCE_Z) return true;
    }
    return false;
}
