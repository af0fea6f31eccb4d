// The full-screen panels: title, instructions, game-over summary.
#pragma once

#include "core/palette.h"
#include "platform/platform.h"

constexpr Color SCORE_GREEN{145, 240, 0, 255};

// Lifetime: the process; kept from one visit of the title to the next.
extern float sparkleSpin[4];

void drawTitleBanner();
void drawTitleArt();  // turns each sparkle a frame's worth (not in a still frame), then draws it
void drawPanelBackground();
void drawInstructionsPanel();
void drawGameOverPanel();
void drawCentredText(const char* text, float y, float size, Color colour);
// A shot kind's hit rate in percent, as the game-over panel prints it; 0 when none was fired.
double hitRate(int hits, int fired);
