/*
 * Checks the entity pool for broken rules: free slots hold their reset values, ships have a
 * picture of their own and sound links to their parts, and a game in play has a live player ship.
 * learnResetRecord must run before the first brokenPoolInvariant, which compares free slots with
 * the record it learned. The check stops at the first fault and returns its description, or null
 * when it finds none.
 */
#include "pool_invariants.h"

#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/flow_state.h"
#include "world/entity.h"

namespace {

Entity resetRecord;
// Holds the returned message, which the next fault found overwrites; a caller that wants to keep
// it must copy it.
char line[200];

// resetEntity leaves these alone: allocation and ship assembly always write them.
Entity withUnresetFields(const Entity& model, const Entity& slot)
{
    // Taking these fields from the slot itself makes them equal in the later memcmp, whatever they
    // hold.
    Entity e = model;
    e.frameCol = slot.frameCol;
    e.frameRow = slot.frameRow;
    e.capeIndex = slot.capeIndex;
    return e;
}

// A link is -1 or a live ship part; slot 0 is exempt from being a part, since with every other slot
// live the game overwrites it in place.
const char* brokenLink(int ship, const char* what, int link)
{
    if (link == -1) return nullptr;
    // Must come before the tests below, which use the link as an index.
    if (!isPoolSlot(link)) {
        std::snprintf(line, sizeof line, "ship %d: its %s link %d is not a slot", ship, what, link);
        return line;
    }
    if (entities[link].inUse == 0) {
        std::snprintf(line, sizeof line, "ship %d: its %s link names the freed slot %d", ship, what, link);
        return line;
    }
    if (link != 0 && entities[link].isShipPart == 0) {
        std::snprintf(line, sizeof line, "ship %d: its %s link names slot %d, no ship part (freed and taken again?)",
                      ship, what, link);
        return line;
    }
    return nullptr;
}

const char* brokenShip(int ship)
{
    const Entity& e = entities[ship];
    if (const char* broken = brokenLink(ship, "hull", e.hullIndex)) return broken;
    for (int oar : e.oarIndex)
        if (const char* broken = brokenLink(ship, "oar", oar)) return broken;
    if (const char* broken = brokenLink(ship, "captain", e.captainIndex)) return broken;
    return brokenLink(ship, "cape", e.capeIndex);
}

const char* brokenPlayer()
{
    // Outside play, or once the game is over, the player's ship may be missing.
    if (screenState != SCREEN_PLAYING || gameOverFlag != 0) return nullptr;
    if (hasPlayerShip() && entities[playerIndex].inUse != 0 && entities[playerIndex].shipSprite != -1) return nullptr;
    std::snprintf(line, sizeof line, "in play, playerIndex %d names no live ship", playerIndex);
    return line;
}

}  // namespace

void learnResetRecord()
{
    // Borrows slot 0 to see what resetEntity writes, then puts its contents back.
    const Entity kept = entities[0];
    resetEntity(0);
    resetRecord = entities[0];
    entities[0] = kept;
}

const char* brokenPoolInvariant()
{
    // Maps each picture to the ship holding it, -1 for none. If ships 3 and 7 both have picture 2,
    // slot 3 claims it and slot 7 is reported.
    int pictureHolder[SHIP_TEXTURE_COUNT];
    for (int& holder : pictureHolder) holder = -1;
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
        const Entity& e = entities[slot];
        if (e.inUse == 0) {
            const Entity expected = withUnresetFields(resetRecord, e);
            if (std::memcmp(&expected, &e, sizeof e) == 0) continue;
            std::snprintf(line, sizeof line, "slot %d is free but holds more than its reset values", slot);
            return line;
        }
        if (e.shipSprite == -1 || e.isShipPart != 0) continue;
        // Guards the index into pictureHolder just below.
        if (!isShipPicture(e.shipSprite)) {
            std::snprintf(line, sizeof line, "ship %d: picture %d is not a picture slot", slot, e.shipSprite);
            return line;
        }
        if (pictureHolder[e.shipSprite] != -1) {
            std::snprintf(line, sizeof line, "ships %d and %d both hold picture %d", pictureHolder[e.shipSprite], slot,
                          e.shipSprite);
            return line;
        }
        pictureHolder[e.shipSprite] = slot;
        if (const char* broken = brokenShip(slot)) return broken;
    }
    return brokenPlayer();
}
