// The frame: sky, desert layers, every live entity back to front in perspective, then the screen's
// panel and the HUD.
#pragma once

#include "platform/platform.h"

constexpr Color SKY_BLUE{25, 113, 180, 255};

extern Camera2D worldCamera;

// The new game's camera: no rotation, no zoom (the drawing sets its offset and target each frame).
void resetCamera();

void drawFrame();
void drawBackdrop();
