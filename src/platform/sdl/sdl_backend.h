// Inside the SDL backend only: what its window, drawing and sound files share.
#pragma once

#include <SDL.h>

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;
extern SDL_Renderer* renderer;

// In draw.cpp: releases every texture still loaded, before the renderer goes.
void destroyAllTextures();

// In connections.cpp: a broken pipe fails the write instead of killing the process, and a lost
// display ends the process at once with one line, before anything else touches the connection.
void ignoreBrokenPipes();
void exitOnLostDisplay();

// In frame_report.cpp: on request, a line on the frame rate every so many frames presented.
void startFrameReport();
void countFrame();

}  // namespace sdl
