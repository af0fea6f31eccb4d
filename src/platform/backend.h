// Inside the layer only: what the shared core and every backend (sdl, web, headless) offer each other.
// The game never includes this file.
#pragma once

#include "platform/platform.h"

namespace backend {

// ---- offered by the core (src/platform/*.cpp) to every backend ----

// One line "driftfang: ..." on standard error; standard output belongs to the game. A file's
// warning reads "FILE: what is wrong; what the game does instead". A line identical to the one
// before is only counted, and the count printed by the next different warning or flushWarnings,
// which also runs at exit; a backend that leaves without exit() calls it first.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void flushWarnings();
// A line in the same form that is never counted: figures asked for, which may well repeat.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
// calls it in every backend.
void seedRandomUnlessSeeded();

// The RGBA8 pixels a texture is made from: the image's own when it is RGBA8 already, otherwise a
// converted copy, released by releaseTexturePixels. pixels is nullptr, after one warning, when the
// image holds none.
struct TexturePixels {
    const Color* pixels;
    Color* converted;
};
TexturePixels texturePixels(Image image);
void releaseTexturePixels(TexturePixels* pixels);

// Draws text glyph by glyph through DrawTexturePro, as raylib's DrawTextEx does.
void drawTextGlyphs(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);

// ---- each backend implements the platform.h calls that touch the window, textures or sound:
// InitWindow .. EndMode2D, IsKeyDown, LoadTextureFromImage, UnloadTexture, UpdateTexture,
// DrawTexturePro, InitAudioDevice .. PlaySound. The core builds LoadTexture and LoadFont on top
// of them. The SDL and web backends share one renderer (gl/) for the textures and drawing calls;
// they keep the window, the frame and the keys. The headless backend also implements
// DrawTextureEx, DrawRectangleRec, DrawRectangleGradientV and DrawTextEx, to log them; the
// renderer takes those from draw_shapes.cpp and implements drawColouredRectangle for it instead.

// A rectangle filled top to bottom from one colour to the other, through the 2-D camera.
void drawColouredRectangle(Rectangle rec, Color top, Color bottom);

}  // namespace backend
