#include "scenes.h"

#include "shell/assets.h"
#include "world/entity.h"
#include "world/ships.h"

void fillPool()
{
    for (int i = 0; i < 7; ++i) spawnShip(350.0f + 80.0f * i, 0.0f, 40.0f + 50.0f * i);
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (entities[i].inUse) continue;
        const int slot = allocEntity(300 + (i * 37) % 600, i % 40, (i * 13) % 400, 0, 0.0f, 0.0f, 0.0f);
        if (slot < 0) break;
        entities[slot].state = STATE_INERT;
        entities[slot].texture = dustTexture;
        entities[slot].frameWidth = 32;
        entities[slot].frameHeight = 64;
    }
}
