// One entity drawn as a sprite in the world's perspective.
#pragma once

#include "platform/platform.h"

constexpr float DEPTH_FADE_START = 0.36f;  // farther than this depth scale, sprites fade

Vector2 projectEntity(int index);  // writes depthScale; top-left of the unrotated sprite
void drawEntitySprite(int index);
