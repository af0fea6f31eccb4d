// The headless window: always opens, never paces, and takes its keys and close request from tests.
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

bool windowReady = false;
bool closeRequested = false;
bool keyDown[MAX_KEYBOARD_KEYS];
int frameCount = 0;

bool validKey(int key) { return key >= 0 && key < MAX_KEYBOARD_KEYS; }

}  // namespace

void InitWindow(int, int, const char*)
{
    windowReady = true;
    backend::seedRandomUnlessSeeded();
}

void CloseWindow() { windowReady = false; }
bool IsWindowReady() { return windowReady; }

// Escape has no meaning here: tests close the window with requestClose.
bool WindowShouldClose() { return closeRequested; }
void SetExitKey(int) {}
void SetTargetFPS(int) {}
void HideCursor() {}

void EndDrawing() { ++frameCount; }

bool IsKeyDown(int key) { return validKey(key) && keyDown[key]; }

namespace headless {

void setKeyDown(int key, bool down)
{
    if (validKey(key)) keyDown[key] = down;
}

void releaseAllKeys()
{
    for (bool& down : keyDown) down = false;
}

void requestClose(bool close) { closeRequested = close; }
int framesEnded() { return frameCount; }

}  // namespace headless
