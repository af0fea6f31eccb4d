// What the game asks of the window besides its picture: the flags it opens with, its size on the
// screen, and desktop fullscreen. The picture itself stays the size InitWindow was given.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window_fit.h"

namespace sdl {

unsigned int configFlags = 0;
int requestedWidth = 0;  // 0: the picture's own size
int requestedHeight = 0;

}  // namespace sdl

namespace {

windowfit::Area usableArea(int display)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) {
        return windowfit::Area{0, 0, 0, 0};
    }
    return windowfit::Area{usable.x, usable.y, usable.w, usable.h};
}

// Frames, after the window opens, in which its borders are looked for: two seconds.
constexpr int FIT_FRAMES = 120;

SDL_Rect openedRect{};
int fitFramesLeft = 0;

}  // namespace

namespace sdl {

Uint32 windowFlags()
{
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL;
    if ((configFlags & FLAG_FULLSCREEN_MODE) != 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if ((configFlags & FLAG_WINDOW_RESIZABLE) != 0) flags |= SDL_WINDOW_RESIZABLE;
    if ((configFlags & FLAG_WINDOW_HIGHDPI) != 0) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    return flags;
}

// The size asked for (SetWindowSize before InitWindow, else the picture's), in the middle of the
// first screen's usable area, shrunk to fit it. A screen SDL cannot measure gets the size as asked.
SDL_Rect startRect(int pictureWidth, int pictureHeight)
{
    const int width = requestedWidth > 0 ? requestedWidth : pictureWidth;
    const int height = requestedHeight > 0 ? requestedHeight : pictureHeight;
    const windowfit::Area usable = usableArea(0);
    if (usable.width <= 0 || usable.height <= 0) {
        return SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
    }
    const windowfit::Area area = windowfit::startArea(usable, windowfit::Borders{0, 0, 0, 0}, width, height);
    return SDL_Rect{area.x, area.y, area.width, area.height};
}

// The window manager's title bar and borders are known only some time after the window is shown:
// for the first frames, once they are, a window that fitted without them but not with them is
// shrunk and moved again, once.
void startFitting(const SDL_Rect& opened)
{
    openedRect = opened;
    fitFramesLeft = FIT_FRAMES;
}

void fitToBorders()
{
    if (fitFramesLeft == 0 || window == nullptr) return;
    --fitFramesLeft;
    windowfit::Borders borders{};
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) return;
    if (borders.top == 0 && borders.left == 0 && borders.bottom == 0 && borders.right == 0) return;
    fitFramesLeft = 0;
    if (IsWindowFullscreen()) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    const windowfit::Area usable = usableArea(display < 0 ? 0 : display);
    if (usable.width <= 0 || usable.height <= 0) return;
    const windowfit::Area area = windowfit::startArea(usable, borders, openedRect.w, openedRect.h);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const bool inside = x - borders.left >= usable.x && y - borders.top >= usable.y &&
                        x + openedRect.w + borders.right <= usable.x + usable.width &&
                        y + openedRect.h + borders.bottom <= usable.y + usable.height;
    if (area.width == openedRect.w && area.height == openedRect.h && inside) return;
    SDL_SetWindowSize(window, area.width, area.height);
    SDL_SetWindowPosition(window, area.x, area.y);
}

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
