// Inside the web backend only: what its window, keys, pads and page hooks share.
#pragma once

#include <emscripten.h>

namespace web {

// In keys.cpp. The game key a keyboard event names (KeyboardEvent.key and .code), or KEY_NULL.
int keyFromEvent(const char* key, const char* code);
void holdKeyboardKey(int key, bool down);
// Releases what the keyboard and the page's controls hold (pads are read anew every frame).
void releaseAllKeys();
// Once a frame, before the game reads its keys: the page's late releases and the pads.
void readInputs();

// In gamepads.cpp. Sets held[key] for every key a connected pad holds.
void readPads(bool* held);
// Starts (or stops) listening for the first pad the browser tells of.
void listenForPads(bool on);

}  // namespace web

// In keys.cpp, called by the page: where it writes a key's name (the key, a zero byte, the code,
// a zero byte) before pressing (down 1) or letting go of it (down 0), or asking whether the game
// sees it held (what the page's tests read).
extern "C" {
EMSCRIPTEN_KEEPALIVE char* driftfangKeyName();
EMSCRIPTEN_KEEPALIVE void driftfangPageKey(int down);
EMSCRIPTEN_KEEPALIVE int driftfangKeyHeld();
}
