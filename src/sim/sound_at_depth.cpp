// Every shot and landing shares one Sound per kind, so volume and pitch are set on it just before
// each play; the last setting stays on the sound until the next positional play.
#include "sim/sound_at_depth.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

constexpr float DEPTH_FALLOFF = 0.0015f;
constexpr float MAX_VOLUME = 0.75f;
constexpr float MIN_VOLUME = 0.0f;
constexpr float PITCH_BASE = 0.8f;
constexpr int PITCH_SPREAD = 200;
constexpr float PITCH_DIVISOR = 1000.0f;

}  // namespace

// Sound 010 has a base of 0.5, so beyond depth 333 the falloff alone would give a negative gain;
// a landing that far away is meant to be inaudible, not played at some leftover level.
float depthVolume(float baseVolume, float depth)
{
    const float volume = std::min(baseVolume - DEPTH_FALLOFF * depth, MAX_VOLUME);
    return std::max(volume, MIN_VOLUME);
}

void playSoundAtDepth(SoundId sound, float baseVolume, float depth)
{
    const Sound& shared = sounds[sound];
    SetSoundVolume(shared, depthVolume(baseVolume, depth));
    SetSoundPitch(shared, PITCH_BASE + static_cast<float>(GetRandomValue(0, PITCH_SPREAD)) / PITCH_DIVISOR);
    PlaySound(shared);
}
