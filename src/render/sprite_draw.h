// One entity drawn as a sprite in the world's perspective.
#pragma once

#include "core/window.h"
#include "platform/platform.h"

// The projection, shared with assetgen's preview of the screens.
constexpr float GROUND_Y = static_cast<float>(WINDOW_HEIGHT);  // depth 0 stands on the window's bottom edge
constexpr double NEAR_DEPTH_SCALE = 4.0;
constexpr double DEPTH_SCALE_PER_UNIT = 0.0091;
constexpr float SIDE_SPREAD = 2.0f;  // distance from the centre line is magnified by 1 + SIDE_SPREAD S

// Worked in double and then stored, so that the far bound at depth 400 (where the player's ship
// starts) comes out as 0.36 exactly rather than a hair below it, and is not faded.
inline float depthScaleAt(float posZ)
{
    return static_cast<float>(NEAR_DEPTH_SCALE - DEPTH_SCALE_PER_UNIT * static_cast<double>(posZ));
}

constexpr float DEPTH_FADE_START = 0.36f;  // farther than this depth scale, sprites fade

Vector2 projectEntity(int index);  // writes depthScale; top-left of the unrotated sprite
void drawEntitySprite(int index);
