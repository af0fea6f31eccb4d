// The game's eight sounds, synthesised from oscillators, noise and envelopes.
#pragma once

constexpr int SOUND_RATE = 44100;
constexpr int MAX_SOUND_SAMPLES = SOUND_RATE * 6 / 10;  // no sound is longer than 0.6 s

struct SoundRecipe {
    const char* fileName;
    int (*synth)(float* out);  // writes samples of any loudness, returns how many
};

extern const SoundRecipe SOUND_RECIPES[];
extern const int SOUND_RECIPE_COUNT;

// Synthesises the recipe and finishes it as 16-bit samples: faded in and out, peak at -3 dBFS.
int renderSound(const SoundRecipe& recipe, short* out);
