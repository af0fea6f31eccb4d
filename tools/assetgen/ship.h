// The ship pictures: "gfx/tex_ship.png" and "gfx/tex_wreck.png" (256 x 128) and the eight
// 64 x 64 hull chunks of "gfx/tex_chunks.png".
#pragma once

#include "art.h"

Image makeHull();
Image makeWreck();
Image makeChunks();
