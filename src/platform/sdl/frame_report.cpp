// On request only (DRIFTFANG_FRAME_REPORT set in the environment), the number of frames presented
// and the time they took, as one line on standard error when the window closes: the end-to-end
// tests read the frame rate of the real game from it. Off, it costs one test of a flag per frame.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

namespace {

bool reporting = false;
long framesPresented = 0;
Uint64 firstPresent = 0;
Uint64 lastPresent = 0;

}  // namespace

namespace sdl {

void startFrameReport()
{
    reporting = SDL_getenv("DRIFTFANG_FRAME_REPORT") != nullptr;
    framesPresented = 0;
    firstPresent = 0;
}

void countFrame()
{
    if (!reporting) return;
    lastPresent = SDL_GetPerformanceCounter();
    if (framesPresented == 0) firstPresent = lastPresent;
    ++framesPresented;
}

// Frames after the first, over the time from the first present to the last one.
void endFrameReport()
{
    if (!reporting || framesPresented < 2) return;
    const double seconds = double(lastPresent - firstPresent) / double(SDL_GetPerformanceFrequency());
    backend::warn("frame report: %ld frames in %.3f s", framesPresented - 1, seconds);
    reporting = false;
}

}  // namespace sdl
