/*
 * The start-up values below match those resetFlowFlags sets, so the first game and later ones
 * begin alike.
 */
#include "core/flow_state.h"

#include "core/slot.h"

ScreenState screenState = SCREEN_TITLE;
int gameOverFlag = 0;
int playerIndex = -1;
float titleFade = 1.0f;

bool hasPlayerShip() { return isPoolSlot(playerIndex); }

void resetFlowFlags()
{
    playerIndex = -1;
    titleFade = 1.0f;
    gameOverFlag = 0;
    screenState = SCREEN_TITLE;
}
