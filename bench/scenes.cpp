/*
 * Builds repeatable game scenes by restarting the flow, setting its screen variables directly
 * instead of pressing keys, and running a fixed number of frames. Those frames all pass through
 * stepScene, which restores the player's crew before each runFrame. The game-over scene carries on
 * from the end of the play scene.
 */
#include "scenes.h"

#include "core/assets.h"
#include "shell/flow.h"
#include "shell/frame.h"
#include "sim/cannon.h"
#include "sim/damage.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

int firstEnemy()
{
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (i != playerIndex && entities[i].inUse && entities[i].shipSprite >= 0) return i;
    }
    return -1;
}

void startPlay()
{
    restartFlow();
    screenState = SCREEN_PLAYING;
    instructionsShown = 1;
}

}  // namespace

void fillPool()
{
    for (int i = 0; i < 7; ++i) spawnShip(350.0f + 80.0f * i, 0.0f, 40.0f + 50.0f * i);
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (entities[i].inUse) continue;
        // allocEntity picks the slot, so i only spreads the sprites: i = 20 gives 440, 20 and 260.
        // A negative slot ends the filling.
        const int slot = allocEntity(300 + (i * 37) % 600, i % 40, (i * 13) % 400, 0, 0.0f, 0.0f, 0.0f);
        if (slot < 0) break;
        entities[slot].state = STATE_INERT;
        entities[slot].texture = dustTexture;
        entities[slot].frameWidth = 32;
        entities[slot].frameHeight = 64;
    }
}

void stepScene(int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (playerIndex >= 0) entities[playerIndex].crew = 100;
        runFrame();
    }
}

void toTitleScene()
{
    restartFlow();
    stepScene(90);
}

void toInstructionsScene()
{
    restartFlow();
    screenState = SCREEN_INSTRUCTIONS;
    stepScene(20);
}

// Both cannons now and then while the enemies come out, then one enemy sunk and 40 frames of its
// sinking, with shots still flying.
void toPlayScene()
{
    startPlay();
    for (int frame = 0; frame < 240; ++frame) {
        // Frames 0, 60, 120 and 180 pass true, frames 30, 90, 150 and 210 false.
        if (frame % 30 == 0 && hasPlayerShip()) fireCannon(playerIndex, frame % 60 == 0, false);
        stepScene(1);
    }
    const int enemy = firstEnemy();
    // With no enemy ship out, firstEnemy gives -1 and the last 40 frames run without a sinking.
    if (enemy >= 0) sinkShip(enemy);
    for (int frame = 0; frame < 40; ++frame) {
        if (frame % 20 == 0 && hasPlayerShip()) fireCannon(playerIndex, true, true);
        stepScene(1);
    }
}

void toGameOverScene()
{
    toPlayScene();
    gameOverFlag = 1;
    screenState = SCREEN_GAME_OVER;
    stepScene(20);
}

void toFullPoolScene()
{
    startPlay();
    stepScene(60);
    fillPool();
    stepScene(5);
}
