#include "sim/sound_at_depth.h"

void playSoundAtDepth(SoundId, float, float) {}
