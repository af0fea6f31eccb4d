// What the desktop game does when one of its connections breaks.
//
// A write to a pipe nobody reads any more (standard output piped into a program that has exited,
// or the socket of an X server that has died) would end the process with SIGPIPE, silently. Ignored,
// the write fails instead: the lost spawn lines are dropped, and Xlib sees the dead display.
//
// Xlib calls its IO error handler once the display connection is gone (the server exited, or
// closed the connection as xkill has it do) and ends the process when the handler returns. Its own
// handler calls exit(), which runs the game's exit handler, which releases textures and the window
// through SDL and GL on the dead connection: SDL then waits forever in XIfEvent for an answer that
// never comes, at 100 % of a core, or Mesa crashes. So the line is written here and the process
// leaves with _exit, running no exit handler and calling nothing of SDL or GL again.
//
// Which display to open is read from the environment here too, beside the connection it names.
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_backend.h"

// From platform/backend.h, which cannot be included beside Xlib's own Font.
namespace backend {
void flushWarnings();
}

namespace {

constexpr int DISPLAY_LOST_STATUS = 3;

void writeAll(const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= std::size_t(written);
    }
}

// Only what is safe on a dead connection: the display's name is read from Xlib's own record.
[[noreturn]] int onDisplayLost(Display* display)
{
    char line[256];
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const int length = std::snprintf(line, sizeof line, "driftfang: lost the display %s; the game ends\n",
                                     name != nullptr ? name : "");
    backend::flushWarnings();  // a count of repeated warnings still held back
    if (length > 0) writeAll(line, std::strlen(line));
    _exit(DISPLAY_LOST_STATUS);
}

}  // namespace

namespace sdl {

void prepareDesktop() { std::signal(SIGPIPE, SIG_IGN); }

void exitOnLostDisplay() { XSetIOErrorHandler(onDisplayLost); }

// SDL falls back to an invisible offscreen driver when no display answers; a window nobody can see
// must be a failure instead, so only the desktop drivers whose display is named get a try. A
// driver chosen through SDL_VIDEODRIVER stands. Returns "" when there is no display at all.
const char* desktopDrivers()
{
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return nullptr;
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (x11 && wayland) return "x11,wayland";
    if (x11) return "x11";
    if (wayland) return "wayland";
    return "";
}

}  // namespace sdl
