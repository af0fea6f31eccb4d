// What the game asks of the window besides its picture: the flags it opens with, its size on the
// screen, and desktop fullscreen. The picture itself stays the size InitWindow was given.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace sdl {

unsigned int configFlags = 0;
int requestedWidth = 0;  // 0: the picture's own size
int requestedHeight = 0;

}  // namespace sdl

void SetConfigFlags(unsigned int flags) { sdl::configFlags = flags; }

void SetWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    if (sdl::window == nullptr) {
        sdl::requestedWidth = width;
        sdl::requestedHeight = height;
        return;
    }
    SDL_SetWindowSize(sdl::window, width, height);
}

void ToggleFullscreen()
{
    if (sdl::window == nullptr) return;
    SDL_SetWindowFullscreen(sdl::window, IsWindowFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool IsWindowFullscreen()
{
    return sdl::window != nullptr && (SDL_GetWindowFlags(sdl::window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
