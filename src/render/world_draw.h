// The frame: sky, desert layers, every live entity back to front in perspective, then the screen's
// panel and the HUD.
#pragma once

#include "platform/platform.h"

constexpr Color SKY_BLUE{25, 113, 180, 255};

// The sky and the desert, shared with assetgen's preview of the screens.
constexpr int SKY_BANDS = 40;
constexpr int SKY_BAND_HEIGHT = 4;
constexpr float SKY_BAND_FADE_STEP = 0.025f;

// The desert: twelve layers from the horizon down, each larger and lower than the one before and
// scrolling faster, so the nearer ones cover the bottom of the farther ones.
constexpr int BACKDROP_LAYERS = 12;
constexpr int BACKDROP_OFFSETS[BACKDROP_LAYERS] = {0, 54, 171, 23, 98, 0, 161, 220, 0, 54, 171, 23};
constexpr float BACKDROP_FIRST_SCALE = 0.5f;
constexpr float BACKDROP_SCALE_STEP = 0.33f;
constexpr float BACKDROP_FIRST_TOP = 172.0f;
constexpr float BACKDROP_OVERLAP = 0.95f;
constexpr float BACKDROP_RISE = 16.0f;
constexpr float BACKDROP_WINDOW_WIDTH = 256.0f;
constexpr float BACKDROP_WINDOW_HEIGHT = 64.0f;

extern Camera2D worldCamera;
// True while a paused frame is drawn. The drawing then changes nothing that a frame's drawing
// otherwise moves on: heavy shots' glows do not blink and the title's sparkles do not turn.
extern bool drawingStill;

// The new game's camera: no rotation, no zoom (the drawing sets its offset and target each frame).
void resetCamera();

void drawFrame();
// The same picture from the same state, changing nothing, with the pause line over it.
void drawPausedFrame();
void drawBackdrop();
