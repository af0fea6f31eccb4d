// Every shot and landing shares one Sound per kind, so volume and pitch are set on it just before
// each play; the last setting stays on the sound until the next positional play.
#include "sim/sound_at_depth.h"

#include <algorithm>

#include "platform/platform.h"
#include "sim/random_span.h"

namespace {

constexpr float DEPTH_FALLOFF = 0.0015f;
constexpr float MAX_VOLUME = 0.75f;
constexpr float MIN_VOLUME = 0.0f;
constexpr RandomSpan PITCH{0, 200, 1000.0f, 0.8f};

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
    SetSoundPitch(shared, drawSpan(PITCH));
    PlaySound(shared);
}
