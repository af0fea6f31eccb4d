#include "shell/flow.h"

ScreenState screenState = SCREEN_TITLE;
int gameOverFlag = 0;
int instructionsShown = 0;
int playerIndex = -1;
float titleFade = 1.0f;
float instructionsHold = 1.0f;

void resetGame() {}
void stepFlow() {}
void restartFlow() {}
