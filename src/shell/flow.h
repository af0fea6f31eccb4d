// The screen flow: title, instructions, play, game over, and back.
#pragma once

#include "core/flow_state.h"

// The flow's own state, beside the shared flags of core/flow_state.h. Lifetime: one game, except
// instructionsShown, which lasts for the process.
extern int instructionsShown;
extern float instructionsHold;

// Fresh world with the player's ship, title screen.
void resetGame();

// Runs exactly one pass of the screen flow, and so exactly one runFrame (one runPausedFrame while
// the game is paused). main calls it forever.
void stepFlow();

// Puts the flow in its process-start state (instructions not yet shown, not paused, not muted) and
// runs its first step, resetGame, so that the next stepFlow is the first pass of the title wait.
// main calls it once.
void restartFlow();
