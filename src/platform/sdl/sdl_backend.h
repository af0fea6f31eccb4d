// Inside the SDL backend only: what its window, drawing and sound files share.
#pragma once

#include <SDL.h>

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;
extern SDL_Renderer* renderer;

// In draw.cpp: releases every texture still loaded, before the renderer goes.
void destroyAllTextures();

}  // namespace sdl
