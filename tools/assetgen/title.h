// The title screen's pictures: "gfx/tex_emoji.png" (four 64 x 64 faces) and "gfx/tex_subtitle.png"
// (the game's name, 940 x 200, drawn at (130, 340) so it sits centred in the window).
#pragma once

#include "art.h"

Image makeEmoji();
Image makeSubtitle();
