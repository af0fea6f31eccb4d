// Sounds that come from a place in the world: volume falls with depth, pitch varies a little.
#pragma once

#include "core/assets.h"

// min(baseVolume - 0.0015 depth, 0.75), and never below 0: a far enough source is silent.
float depthVolume(float baseVolume, float depth);

// Sets depthVolume and a pitch of 0.8 + GetRandomValue(0, 200) / 1000 on the shared sound (one
// random draw), then plays it.
void playSoundAtDepth(SoundId sound, float baseVolume, float depth);
