// Dust and smoke puffs, the glow under heavy shots and the title starburst.
#pragma once

#include "art.h"

Image makeDust();     // 32 x 64 sand spray, its foot on the frame's bottom
Image makeSmoke();    // 32 x 32 grey puff
Image makeAura();     // 64 x 64 warm glow, clear at the rim
Image makeSparkle();  // 256 x 256 white starburst
