// Inside the SDL backend only: what its window, connection and frame report files share.
#pragma once

#include <SDL.h>

#include "platform/pacing.h"

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;

// Written by window_mode.cpp: what the game asked for before the window opened (SetConfigFlags,
// SetWindowSize; a size of 0 means the picture's own).
extern unsigned int configFlags;
extern int requestedWidth;
extern int requestedHeight;

// Also in window_mode.cpp, for InitWindow: the window's SDL flags from the config flags; where it
// opens (the size asked for, fitted to the screen's usable area); and, polled after each frame's
// events until the window manager's borders are known, fitted again with them.
Uint32 windowFlags();
SDL_Rect startRect(int pictureWidth, int pictureHeight);
void startFitting(const SDL_Rect& opened);
void fitToBorders();

// In gamepads.cpp: the game controllers, read once a frame after the window's events.
void startPads();                         // when the window opens
void stopPads();                          // when it closes
void onPadEvent(const SDL_Event& event);  // a controller plugged in or pulled out
void readPads();
bool padHolds(int key);  // a raylib key code, held by a pad since the last readPads

// In window.cpp: how the frames are paced, chosen when the window opens or the target rate changes.
PacingMode currentPacingMode();

// In standard_streams.cpp: descriptors 0, 1 and 2 opened on /dev/null where they are closed; run
// before main, and again by InitWindow, whose call keeps the file in every program that opens a window.
void keepStandardStreamsOpen();

// In driver_heap.cpp: freed heap is kept, not handed back to the kernel after every draw.
void keepDriverHeap();

// In connections.cpp (windows/desktop.cpp on Windows): what the system around the window needs.
// Before SDL starts: a broken pipe fails the write instead of killing the process (on Windows: the
// data beside the program, a fine sleep timer).
void prepareDesktop();
// Once the window is open: a lost display ends the process at once with one line, before anything
// else touches the connection (nothing to watch on Windows).
void exitOnLostDisplay();
// The video drivers SDL may try (nullptr: its own choice), or "" when no display is named.
const char* desktopDrivers();

// In frame_report.cpp: on request, a line on the frame rate every so many frames presented.
void startFrameReport();
void countFrame();

}  // namespace sdl
