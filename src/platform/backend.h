// Inside the layer only: what the shared core and the two backends offer each other.
// The game never includes this file.
#pragma once

#include "platform/platform.h"

namespace backend {

// ---- offered by the core (src/platform/*.cpp) to both backends ----

// One line "driftfang: ..." on standard error. Standard output belongs to the game.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A WAV file decoded to interleaved 16-bit samples (malloc'd; release with freePcm).
struct PcmSound {
    short* samples;
    unsigned int frames;
    unsigned int channels;
    unsigned int sampleRate;
};
bool decodeWav(const char* fileName, PcmSound* out);
void freePcm(PcmSound* pcm);

// Seeds the random generator from the clock unless SetRandomSeed already chose a seed; InitWindow
// calls it in both backends.
void seedRandomUnlessSeeded();

// Draws text glyph by glyph through DrawTexturePro, as raylib's DrawTextEx does.
void drawTextGlyphs(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);

// ---- each backend implements the platform.h calls that touch the window, textures or sound:
// InitWindow .. EndMode2D, IsKeyDown, LoadTextureFromImage, UnloadTexture, UpdateTexture,
// DrawTexturePro, DrawTextureEx, DrawRectangleRec, DrawRectangleGradientV, DrawTextEx,
// InitAudioDevice .. PlaySound. The core builds LoadTexture and LoadFont on top of them.

}  // namespace backend
