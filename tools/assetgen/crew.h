// Ship crew and gear: "gfx/tex_captain.png", "gfx/tex_cape.png", "gfx/tex_32x.png" (oars) and
// "gfx/tex_sprites.png" (frame 0 the crew figure).
#pragma once

#include "art.h"

Image makeCaptain();
Image makeCape();
Image makeOars();
Image makeSprites();
