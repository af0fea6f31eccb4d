// The system around the window on Windows, behind the functions connections.cpp has on X11.
//
// The game reads gfx/ and sfx/ from its working folder. A double-clicked program starts in its own
// folder, but one started from a shortcut or a prompt elsewhere does not, so the working folder is
// made the program's own before anything is read: the data always comes from beside the exe.
//
// Sleeps on Windows last whole ticks of the system timer, 15.6 ms unless a program asks for finer
// ones; the frame pacing sleeps to within a margin of 2 ms, so it asks for 1 ms ticks while it runs.
//
// Windows has no SIGPIPE (a write to a closed pipe just fails) and no display connection
// that can go away under the game, so there is nothing to ignore or to watch.
#include <SDL.h>
#include <windows.h>

#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

// From platform/backend.h, which cannot be included beside windows.h: both name LoadImage,
// CloseWindow, Rectangle and more.
namespace backend {
void warn(const char* format, ...);
}

namespace {

constexpr UINT TIMER_TICK_MS = 1;

bool timerRaised = false;

void lowerTimer()
{
    if (timerRaised) timeEndPeriod(TIMER_TICK_MS);
    timerRaised = false;
}

void workBesideProgram()
{
    char* folder = SDL_GetBasePath();
    if (folder == nullptr) {
        backend::warn("cannot find the program's folder (%s); the data is looked for in the working folder",
                      SDL_GetError());
        return;
    }
    wchar_t wide[MAX_PATH * 4];
    const bool named = MultiByteToWideChar(CP_UTF8, 0, folder, -1, wide, MAX_PATH * 4) > 0;
    if (!named || SetCurrentDirectoryW(wide) == 0)
        backend::warn("cannot work in the program's folder %s; the data is looked for in the working folder", folder);
    SDL_free(folder);
}

}  // namespace

namespace sdl {

void prepareDesktop()
{
    workBesideProgram();
    if (!timerRaised && timeBeginPeriod(TIMER_TICK_MS) == TIMERR_NOERROR) {
        timerRaised = true;
        std::atexit(lowerTimer);
    }
}

void exitOnLostDisplay() {}

const char* desktopDrivers() { return nullptr; }

}  // namespace sdl
