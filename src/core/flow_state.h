// The screen flow's shared flags: written only by the flow (shell/flow.cpp), read by the frame's
// steps and the drawing. Lifetime: one game.
#pragma once

enum ScreenState {
    SCREEN_TITLE = 0,
    SCREEN_INSTRUCTIONS = 1,
    SCREEN_PLAYING = 2,
    SCREEN_GAME_OVER = 3,
};

extern ScreenState screenState;
extern int gameOverFlag;
extern int playerIndex;
extern float titleFade;  // opacity of the title art

// playerIndex names a slot of the pool (it is -1 before the first game is set up).
bool hasPlayerShip();

// The new game's flags: no player's ship yet, the title art opaque, no game over, the title screen.
void resetFlowFlags();
