// The real window: SDL2 window and its OpenGL context (the drawing is the renderer's, gl/), frame
// pacing, and the keyboard and game controllers as a snapshot taken once per frame. EndDrawing
// presents, waits for the frame's deadline, then reads input, so what the next frame sees is as
// fresh as it can be. Presents wait for the display's refresh where it has one the game can keep
// to (no tearing); otherwise a monotonic clock paces the frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/pacing.h"
#include "platform/sdl/sdl_backend.h"

namespace sdl {

SDL_Window* window = nullptr;

}  // namespace sdl

namespace {

SDL_GLContext context = nullptr;

// Presents shown back to back at start-up, to see whether vsync really waits for the display.
constexpr int VSYNC_PROBE_PRESENTS = 4;

struct KeyMapping {
    SDL_Scancode scancode;
    int key;
};

// Keys other than letters go by their place on the keyboard, whatever the layout prints on them.
constexpr KeyMapping KEY_MAP[] = {
    {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_LEFT, KEY_LEFT},     {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_UP, KEY_UP},
};

bool keyDown[MAX_KEYBOARD_KEYS];
// The game key each physical key went down as, so that its release lets go of the same key even
// when the layout changed in between.
int pressedAs[SDL_NUM_SCANCODES];
int exitKey = KEY_ESCAPE;
bool closeRequested = false;

// Pacing in performance-counter ticks; period 0 means no frame limit.
Uint64 framePeriod = 0;
Uint64 frameDeadline = 0;
Uint64 spunTicks = 0;  // the last frame's busy-wait
int targetFps = 0;
PacingMode pacingMode = PACING_TIMER;
pacing::SleepMargin sleepMargin{};

// A letter is the one printed on the key in the player's layout (the screens say "PRESS 'Z'"), so
// on a German keyboard the heavy shot is the key printed Z. A letter key whose layout gives no Latin
// letter (Cyrillic, Greek) keeps its place's letter, so such layouts still play.
int keyFromKeysym(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return KEY_A + int(keysym.sym - SDLK_a);
    const SDL_Scancode scancode = keysym.scancode;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && keysym.sym >= 128 &&
        (keysym.sym & SDLK_SCANCODE_MASK) == 0) {
        return KEY_A + (scancode - SDL_SCANCODE_A);
    }
    for (const KeyMapping& mapping : KEY_MAP) {
        if (mapping.scancode == scancode) return mapping.key;
    }
    return KEY_NULL;
}

// F11 and Alt+Enter belong to the window: they toggle fullscreen and never reach the game.
bool isFullscreenToggle(const SDL_Keysym& keysym)
{
    if (keysym.scancode == SDL_SCANCODE_F11) return true;
    return keysym.scancode == SDL_SCANCODE_RETURN && (keysym.mod & KMOD_ALT) != 0;
}

int keyPressed(const SDL_KeyboardEvent& event)
{
    if (isFullscreenToggle(event.keysym)) {
        if (event.repeat == 0) ToggleFullscreen();
        return KEY_NULL;
    }
    return keyFromKeysym(event.keysym);
}

// The exit key closes the window and, as in raylib 3.5, never shows up as held.
void onKey(const SDL_KeyboardEvent& event)
{
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
    const bool down = event.state == SDL_PRESSED;
    if (down && event.repeat == 0) pressedAs[scancode] = keyPressed(event);
    const int key = pressedAs[scancode];
    if (!down) pressedAs[scancode] = KEY_NULL;
    if (key == KEY_NULL) return;
    if (key == exitKey) {
        if (down && event.repeat == 0) closeRequested = true;
        return;
    }
    keyDown[key] = down;
}

void releaseAllKeys()
{
    for (bool& down : keyDown) down = false;
    for (int& key : pressedAs) key = KEY_NULL;
}

void handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: closeRequested = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        // Keys released while another window has the focus would otherwise stay held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllKeys();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: onKey(event.key); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: sdl::onPadEvent(event); break;
    default: break;
    }
}

void pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
}

Uint64 secondsToTicks(double seconds) { return Uint64(seconds * double(SDL_GetPerformanceFrequency())); }

double ticksToSeconds(Uint64 ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// Sleeps until the learnt margin before the deadline and spins the rest; each sleep's overshoot
// teaches the margin.
void waitUntil(Uint64 deadline)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const Uint64 margin = secondsToTicks(pacing::marginSeconds(sleepMargin));
    if (deadline - now > margin) {
        const Uint64 request = deadline - now - margin;
        std::this_thread::sleep_for(std::chrono::duration<double>(ticksToSeconds(request)));
        const Uint64 slept = SDL_GetPerformanceCounter() - now;
        pacing::noteOvershoot(sleepMargin, slept > request ? ticksToSeconds(slept - request) : 0.0);
    }
    const Uint64 spinStart = SDL_GetPerformanceCounter();
    Uint64 spinNow = spinStart;
    while (spinNow < deadline) spinNow = SDL_GetPerformanceCounter();
    spunTicks = spinNow - spinStart;
}

// A running deadline, so frames average exactly the period; a frame more than a period late starts
// the count again from now instead of rushing to make up the lost frames. Where vsync alone paces,
// the deadline only follows along.
void waitForFrameDeadline()
{
    spunTicks = 0;
    if (framePeriod == 0) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (pacingMode == PACING_VSYNC || now > frameDeadline + framePeriod) {
        frameDeadline = now + framePeriod;
        return;
    }
    waitUntil(frameDeadline);
    frameDeadline += framePeriod;
}

int displayRefreshHz()
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(sdl::window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Some drivers accept vsync and then present at once (Xvfb has no refresh to wait for): a few
// blank presents in a row show which.
bool vsyncReallyWaits(int refreshHz)
{
    double intervals[VSYNC_PROBE_PRESENTS - 1];
    Uint64 last = 0;
    for (int i = 0; i < VSYNC_PROBE_PRESENTS; ++i) {
        BeginDrawing();
        ClearBackground(RAYWHITE);
        renderer::endFrame();
        SDL_GL_SwapWindow(sdl::window);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (i > 0) intervals[i - 1] = ticksToSeconds(now - last);
        last = now;
    }
    std::sort(intervals, intervals + VSYNC_PROBE_PRESENTS - 1);
    return pacing::vsyncWaits(intervals[(VSYNC_PROBE_PRESENTS - 1) / 2], 1.0 / double(refreshHz));
}

void choosePacingMode()
{
    pacingMode = PACING_TIMER;
    if (context == nullptr || targetFps <= 0) return;
    const int refreshHz = displayRefreshHz();
    const bool vsync = refreshHz > 0 && SDL_GL_SetSwapInterval(1) == 0 && vsyncReallyWaits(refreshHz);
    pacingMode = pacing::choosePacing(vsync, refreshHz, targetFps);
    if (pacingMode == PACING_TIMER) SDL_GL_SetSwapInterval(0);
}

[[noreturn]] void failWindow(const char* cause)
{
    backend::warn("cannot open window: %s", cause);
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (sdl::window != nullptr) SDL_DestroyWindow(sdl::window);
    context = nullptr;
    sdl::window = nullptr;
    SDL_Quit();
    std::exit(1);
}

void startVideo()
{
    const char* drivers = sdl::desktopDrivers();
    if (drivers != nullptr && drivers[0] == '\0') failWindow("no display (DISPLAY is not set)");
    if (drivers != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
    char cause[256];
    const char* display = SDL_getenv("DISPLAY");
    SDL_snprintf(cause, sizeof cause, "no display answers at DISPLAY=%s (%s)", display != nullptr ? display : "",
                 SDL_GetError());
    failWindow(cause);
}

// OpenGL 2.1, which the renderer's calls need; no depth or stencil, no multisampling, so edges are
// decided by pixel centres as in the browser.
void askForContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void openContext(int width, int height)
{
    context = SDL_GL_CreateContext(sdl::window);
    if (context == nullptr) failWindow(SDL_GetError());
    const char* missing = nullptr;
    if (!gl::loadApi(SDL_GL_GetProcAddress, &missing)) {
        char cause[160];
        SDL_snprintf(cause, sizeof cause, "the OpenGL driver lacks %s", missing);
        failWindow(cause);
    }
    if (!renderer::startRenderer(renderer::DIALECT_DESKTOP_GL, width, height)) failWindow("OpenGL refused the shaders");
}

// The one place that reads the window's size, every frame: resizing, maximising, fullscreen and
// high-DPI displays all come through it. The picture is scaled to the drawable's physical pixels.
pictureFit::WindowSize windowSize()
{
    pictureFit::WindowSize size{};
    if (sdl::window == nullptr) return size;
    SDL_GetWindowSize(sdl::window, &size.logicalWidth, &size.logicalHeight);
    SDL_GL_GetDrawableSize(sdl::window, &size.drawableWidth, &size.drawableHeight);
    return size;
}

}  // namespace

void InitWindow(int width, int height, const char* title)
{
    if (sdl::window != nullptr) {
        backend::warn("InitWindow: the window is already open");
        return;
    }
    sdl::keepStandardStreamsOpen();
    sdl::keepDriverHeap();
    sdl::prepareDesktop();
    startVideo();
    sdl::startPads();
    const char* shownTitle = title != nullptr && title[0] != '\0' ? title : " ";
    askForContext();
    const SDL_Rect opened = sdl::startRect(width, height);
    sdl::window = SDL_CreateWindow(shownTitle, opened.x, opened.y, opened.w, opened.h, sdl::windowFlags());
    if (sdl::window == nullptr) failWindow(SDL_GetError());
    sdl::startFitting(opened);
    openContext(width, height);
    releaseAllKeys();
    exitKey = KEY_ESCAPE;
    closeRequested = false;
    sleepMargin = pacing::SleepMargin{};
    choosePacingMode();
    backend::seedRandomUnlessSeeded();
    sdl::exitOnLostDisplay();  // after SDL's set-up, which may install an IO error handler of its own
    sdl::startFrameReport();
}

void CloseWindow()
{
    if (sdl::window == nullptr) return;
    renderer::stopRenderer();
    sdl::stopPads();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(sdl::window);
    context = nullptr;
    sdl::window = nullptr;
    SDL_Quit();
}

bool IsWindowReady() { return sdl::window != nullptr; }

// While the window is minimised the game waits here for events, as raylib does, so it pauses.
bool WindowShouldClose()
{
    if (sdl::window == nullptr) return true;
    while (!closeRequested && (SDL_GetWindowFlags(sdl::window) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0) break;
        handleEvent(event);
    }
    const bool shouldClose = closeRequested;
    closeRequested = false;
    return shouldClose;
}

void SetExitKey(int key) { exitKey = key; }

void SetTargetFPS(int fps)
{
    targetFps = fps < 1 ? 0 : fps;
    framePeriod = fps < 1 ? 0 : SDL_GetPerformanceFrequency() / Uint64(fps);
    choosePacingMode();
    frameDeadline = SDL_GetPerformanceCounter() + framePeriod;
}

namespace sdl {

PacingMode currentPacingMode() { return pacingMode; }

}  // namespace sdl

void HideCursor()
{
    if (sdl::window != nullptr) SDL_ShowCursor(SDL_DISABLE);
}

// SDL copies the pixels into the window's icon, so the surface only lends them for the call.
void SetWindowIcon(Image image)
{
    if (sdl::window == nullptr || image.data == nullptr || image.width <= 0 || image.height <= 0) return;
    if (image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        backend::warn("SetWindowIcon: the icon must be RGBA8, not pixel format %d", image.format);
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image.data, image.width, image.height, 32, image.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        backend::warn("SetWindowIcon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(sdl::window, icon);
    SDL_FreeSurface(icon);
}

void BeginDrawing() { renderer::beginFrame(windowSize()); }

void EndDrawing()
{
    if (context == nullptr) return;
    renderer::endFrame();
    SDL_GL_SwapWindow(sdl::window);
    sdl::countFrame();
    waitForFrameDeadline();
    renderer::finishFrameStats(double(spunTicks) * 1000.0 / double(SDL_GetPerformanceFrequency()));
    pollEvents();
    sdl::fitToBorders();
    sdl::readPads();
}

bool IsKeyDown(int key) { return key > KEY_NULL && key < MAX_KEYBOARD_KEYS && (keyDown[key] || sdl::padHolds(key)); }
