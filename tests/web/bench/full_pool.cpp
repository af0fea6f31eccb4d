// The browser benchmark's full-pool scenes, the native benchmark's own (bench/scenes.cpp): eight
// ships and every other slot of the pool a live, drawn object, run frame after frame on the web
// backend. The page's address picks the scene: "?title" the world behind the title, "?play" the
// same pool in play with the player's crew topped up. The page times each frame (the web
// backend's frame figures), as it does for the game itself.
#include <emscripten.h>

#include <cstdlib>

#include "core/assets.h"
#include "core/window.h"
#include "platform/platform.h"
#include "scenes.h"
#include "shell/flow.h"
#include "shell/frame.h"

int main()
{
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetRandomSeed(415);
    loadAssets();
    std::atexit(unloadAssets);
    const bool inPlay = EM_ASM_INT({ return location.search.indexOf('play') >= 0; }) != 0;
    if (inPlay) {
        toFullPoolScene();
        for (;;) stepScene(1);
    }
    restartFlow();
    fillPool();
    for (;;) runFrame();
}
