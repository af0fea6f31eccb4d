// The headless backend's controls and records, for tests. No window: keys and the close request are
// set by the test; every draw call and every PlaySound is appended to a log the test reads.
#pragma once

#include "platform/platform.h"

enum DrawKind {
    DRAW_TEXTURE,     // DrawTexturePro (and DrawTextureEx, logged as the DrawTexturePro it stands for)
    DRAW_RECTANGLE,   // DrawRectangleRec: dest, tint
    DRAW_GRADIENT_V,  // DrawRectangleGradientV: dest, tint = top, tint2 = bottom
    DRAW_TEXT,        // DrawTextEx: text, dest.x/y = position, fontSize, spacing, tint, textureId = font texture
    DRAW_CLEAR,       // ClearBackground: tint
    DRAW_BEGIN_MODE_2D,
    DRAW_END_MODE_2D,
};

struct DrawCall {
    DrawKind kind;
    unsigned int textureId;
    Rectangle source;
    Rectangle dest;
    Vector2 origin;
    float rotation;
    Color tint;
    Color tint2;
    float fontSize;
    float spacing;
    char text[128];
    Camera2D camera;  // DRAW_BEGIN_MODE_2D
};

struct SoundCall {
    unsigned int soundId;
    float volume;  // in force when played (after clamping negatives to 0)
    float pitch;   // in force when played
};

namespace headless {

// Draw log: cleared by every BeginDrawing, so after a frame it holds that frame's calls.
constexpr int MAX_DRAW_CALLS = 16384;
int drawCallCount();
const DrawCall& drawCall(int i);
void clearDrawLog();

// Sound log: accumulates until cleared.
constexpr int MAX_SOUND_CALLS = 4096;
int soundCallCount();
const SoundCall& soundCall(int i);
void clearSoundLog();
float masterVolume();  // what SetMasterVolume last set (1 at start)

// Keyboard and window.
void setKeyDown(int key, bool down);
void releaseAllKeys();
void requestClose(bool close);  // WindowShouldClose answers this until it is changed
int framesEnded();              // EndDrawing calls since start-up
Image windowIconImage();        // the icon SetWindowIcon last set (owned here); no pixels when none
unsigned int configFlagsSet();  // what SetConfigFlags last set
int windowSizeWidth();          // the window's size on the screen: SetWindowSize's, else InitWindow's
int windowSizeHeight();

// The last pixels uploaded into a texture (RGBA8, width x height), or its pixels as loaded; nullptr if unknown.
const Color* texturePixels(unsigned int textureId);
int liveTextureCount();

}  // namespace headless
