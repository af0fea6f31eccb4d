// Inside the layer only: what the shared core and the two backends offer each other.
// The game never includes this file.
#pragma once

#include "platform/platform.h"

namespace backend {

// ---- offered by the core (src/platform/*.cpp) to both backends ----

// One line "driftfang: ..." on standard error; standard output belongs to the game. A file's
// warning reads "FILE: what is wrong; what the game does instead". A line identical to the one
// before is only counted, and the count printed by the next different warning or flushWarnings,
// which also runs at exit; a backend that leaves without exit() calls it first.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void flushWarnings();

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
