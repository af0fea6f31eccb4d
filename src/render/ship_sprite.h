// Ship pictures, composed on the CPU every frame from hull (or wreck), cape, captain and oars.
#pragma once

#include "platform/platform.h"

// One reusable 256 x 128 canvas, cleared to transparent for each ship: no allocation per frame.
extern Image shipCanvas;

void blitImageRect(const Image& source, Image& target, int sourceX, int sourceY, int targetX, int targetY, int width,
                   int height);
void composeShipSprite(int index);
