// The draw list: one entry per pool slot, sorted back to front every frame, and the walk that
// draws the world's entities in that order.
#pragma once

#include "core/slot.h"

struct DrawListEntry {
    int depthKey;     // -posZ truncated toward zero; -1 when empty
    int entityIndex;  // -1 when empty
};

extern DrawListEntry drawList[MAX_ENTITIES];

void buildDrawList();
void sortDrawList(int lo, int hi);
void drawWorldEntities();  // ships through their composed pictures, everything else as a sprite
