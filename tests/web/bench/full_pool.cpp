// The browser benchmark's full-pool scene: the game on the web backend with eight ships and every
// other slot of the pool a live, drawn object, run frame after frame. The page times each frame
// (the web backend's frame costs), as it does for the game itself.
#include <cstdlib>

#include "core/assets.h"
#include "core/window.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

// As the native benchmark fills it.
void fillPool()
{
    for (int i = 0; i < 7; ++i) spawnShip(350.0f + 80.0f * i, 0.0f, 40.0f + 50.0f * i);
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (entities[i].inUse) continue;
        const int slot = allocEntity(300 + (i * 37) % 600, i % 40, (i * 13) % 400, 0, 0.0f, 0.0f, 0.0f);
        entities[slot].state = STATE_INERT;
        entities[slot].texture = dustTexture;
        entities[slot].frameWidth = 32;
        entities[slot].frameHeight = 64;
    }
}

}  // namespace

int main()
{
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetRandomSeed(415);
    loadAssets();
    std::atexit(unloadAssets);
    restartFlow();
    fillPool();
    for (;;) runFrame();
}
