// Sounds that come from a place in the world: volume falls with depth, pitch varies a little.
#pragma once

#include "shell/assets.h"

// Sets the volume min(baseVolume - 0.0015 depth, 0.75), never below 0, and a pitch of
// 0.8 + GetRandomValue(0, 200) / 1000 on the shared sound, then plays it.
void playSoundAtDepth(SoundId sound, float baseVolume, float depth);
