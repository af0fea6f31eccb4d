// The screen flow (title, instructions, play, game over, and back) and the frame driver.
#pragma once

enum ScreenState {
    SCREEN_TITLE = 0,
    SCREEN_INSTRUCTIONS = 1,
    SCREEN_PLAYING = 2,
    SCREEN_GAME_OVER = 3,
};

// Lifetime: one game, except instructionsShown, which lasts for the process.
extern ScreenState screenState;
extern int gameOverFlag;
extern int instructionsShown;
extern int playerIndex;
extern float titleFade;
extern float instructionsHold;

// playerIndex names a slot of the pool (it is -1 before the first game is set up).
bool hasPlayerShip();

// One frame: close check, clocks, scroll counters, entity update, the play steps, drawing.
void runFrame();

// Fresh world with the player's ship, title screen.
void resetGame();

// Runs exactly one pass of the screen flow, and so exactly one runFrame. main calls it forever.
void stepFlow();

// Puts the flow in its process-start state (instructions not yet shown) and runs its first step,
// resetGame, so that the next stepFlow is the first pass of the title wait. main calls it once.
void restartFlow();
