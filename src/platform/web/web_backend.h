// Inside the web backend only: what its window, drawing and page hooks share.
#pragma once

#include <emscripten.h>

namespace web {

// In draw.cpp. Sets up the shader, the batch buffers and the white picture rectangles are drawn
// with; false when WebGL refuses.
bool startDrawing(int width, int height);
// Sends the quads collected so far to WebGL; EndDrawing calls it before the frame is shown.
void flushDrawing();
// What the frame drawn since the last call cost in WebGL, for the page's frame figures.
struct FrameFigures {
    int drawCalls;
    double webglMilliseconds;
};
FrameFigures takeFrameFigures();
// Releases every texture still loaded and the drawing state, before the context goes.
void stopDrawing();

// In keys.cpp. The game key a keyboard event names (KeyboardEvent.key and .code), or KEY_NULL.
int keyFromEvent(const char* key, const char* code);
void holdKeyboardKey(int key, bool down);
// Releases what the keyboard and the page's controls hold (pads are read anew every frame).
void releaseAllKeys();
// Once a frame, before the game reads its keys: the page's late releases and the pads.
void readInputs();

// In gamepads.cpp. Sets held[key] for every key a connected pad holds.
void readPads(bool* held);

}  // namespace web

// In keys.cpp, called by the page: where it writes a key's name (the key, a zero byte, the code,
// a zero byte) before pressing (down 1) or letting go of it (down 0), or asking whether the game
// sees it held (what the page's tests read).
extern "C" {
EMSCRIPTEN_KEEPALIVE char* driftfangKeyName();
EMSCRIPTEN_KEEPALIVE void driftfangPageKey(int down);
EMSCRIPTEN_KEEPALIVE int driftfangKeyHeld();
}
