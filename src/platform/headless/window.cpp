// The headless window: always opens, never paces, and takes its keys and close request from tests.
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

// Keeps the whole window as file-level state, with no display behind it. The ordinary window calls
// write that state, while the functions in namespace headless set the inputs (keys, close request)
// and read the results back. SetConfigFlags has to come before InitWindow, which is where the
// fullscreen flag is looked at. CloseWindow clears only the ready state and the icon; size, keys,
// close request and frame count carry over to the next InitWindow.
bool windowReady = false;
bool closeRequested = false;
bool keyDown[MAX_KEYBOARD_KEYS];
int frameCount = 0;
Image windowIcon;  // a copy of the last icon set; no pixels when there is none
unsigned int configFlags = 0;
int windowWidth = 0;
int windowHeight = 0;
bool fullscreen = false;

void dropWindowIcon()
{
    UnloadImage(windowIcon);
    // Clearing the pointer makes a second drop harmless: it frees null.
    windowIcon = Image{};
}

bool validKey(int key) { return key >= 0 && key < MAX_KEYBOARD_KEYS; }

}  // namespace

void SetConfigFlags(unsigned int flags) { configFlags = flags; }

void InitWindow(int width, int height, const char*)
{
    // A size already set wins: after InitWindow(800, 450) and CloseWindow, InitWindow(1024, 768)
    // still leaves 800 by 450.
    if (windowWidth == 0) {
        windowWidth = width;
        windowHeight = height;
    }
    fullscreen = (configFlags & FLAG_FULLSCREEN_MODE) != 0;
    windowReady = true;
    backend::seedRandomUnlessSeeded();
}

void CloseWindow()
{
    windowReady = false;
    dropWindowIcon();
}
bool IsWindowReady() { return windowReady; }

// Escape has no meaning here: tests close the window with requestClose.
bool WindowShouldClose() { return closeRequested; }
void SetExitKey(int) {}
void SetTargetFPS(int) {}
void HideCursor() {}

void SetWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    windowWidth = width;
    windowHeight = height;
}

void ToggleFullscreen() { fullscreen = !fullscreen; }
bool IsWindowFullscreen() { return fullscreen; }

void SetWindowIcon(Image image)
{
    if (!windowReady || image.data == nullptr || image.width <= 0 || image.height <= 0) return;
    if (image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        backend::warn("SetWindowIcon: the icon must be RGBA8, not pixel format %d", image.format);
        return;
    }
    Color* pixels = LoadImageColors(image);
    if (pixels == nullptr) return;
    // The old icon goes only once the new copy exists, so a refused or failed icon leaves the
    // earlier one in place.
    dropWindowIcon();
    windowIcon = Image{pixels, image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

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
// The result shares its pixels with windowIcon: the caller must not unload it, and it dangles
// after the next accepted icon or CloseWindow.
Image windowIconImage() { return windowIcon; }
unsigned int configFlagsSet() { return configFlags; }
int windowSizeWidth() { return windowWidth; }
int windowSizeHeight() { return windowHeight; }

}  // namespace headless
