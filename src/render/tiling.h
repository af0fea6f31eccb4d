// Tiling a source window over a destination rectangle, the way a repeat-addressed texture would
// be drawn: whole tiles from the top-left, the last column and row cut at the destination's edge
// and showing the matching top-left part of the source window.
#pragma once

#include "platform/platform.h"

void drawTiled(Texture2D texture, Rectangle source, Rectangle dest, int tileWidth, int tileHeight, Color tint);
