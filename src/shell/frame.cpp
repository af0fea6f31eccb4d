// The frame driver: the one place that fixes the order of a frame.
#include <cstdlib>

#include "core/clocks.h"
#include "core/flow_state.h"
#include "platform/platform.h"
#include "render/scroll.h"
#include "render/world_draw.h"
#include "shell/frame.h"
#include "sim/behaviour.h"
#include "sim/candy.h"
#include "sim/damage.h"
#include "sim/enemy.h"
#include "sim/player.h"
#include "sim/reload.h"
#include "world/entity.h"
#include "world/spawner.h"

namespace {

bool isPlaying() { return gameOverFlag == 0 && screenState >= SCREEN_PLAYING; }

void runPlaySteps()
{
    if (hasPlayerShip()) updatePlayerControl();
    checkShotHits();
    updateEnemyFire();
    collectCandy();
    reloadCannons();
    updateScoreCounter();
    spawnEnemies();
}

}  // namespace

void runFrame()
{
    // Closing the window (or Escape) is the game's only way out; unloadAssets runs from atexit.
    if (WindowShouldClose()) std::exit(0);
    advanceClocks();
    stepScrollCounters();
    updateEntities();  // on every screen: the world moves behind the panels too
    if (isPlaying()) runPlaySteps();
    drawFrame();
}

// Nothing moves and no timer runs: the world, the clocks and the flow stand as the last frame left
// them, and the picture is drawn again from them.
void runPausedFrame()
{
    if (WindowShouldClose()) std::exit(0);
    drawPausedFrame();
}
