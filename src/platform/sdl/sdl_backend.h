// Inside the SDL backend only: what its window, connection and frame report files share.
#pragma once

#include <SDL.h>

#include "platform/pacing.h"

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;

// In window.cpp: how the frames are paced, chosen when the window opens or the target rate changes.
PacingMode currentPacingMode();

// In connections.cpp: a broken pipe fails the write instead of killing the process, and a lost
// display ends the process at once with one line, before anything else touches the connection.
void ignoreBrokenPipes();
void exitOnLostDisplay();

// In frame_report.cpp: on request, a line on the frame rate every so many frames presented.
void startFrameReport();
void countFrame();

}  // namespace sdl
