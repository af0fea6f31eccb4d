// On request only, the frame rate as the game keeps it: with DRIFTFANG_FRAME_REPORT=N in the
// environment, one line on standard error after every N frames presented, saying how long they
// took. The end-to-end tests read the real game's frame rate from it. Off, it costs one test of a
// number per frame.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

namespace {

int reportPeriod = 0;  // frames a line; 0: no report
int framesCounted = 0;
Uint64 periodStart = 0;  // 0: no frame presented yet

}  // namespace

namespace sdl {

void startFrameReport()
{
    const char* period = SDL_getenv("DRIFTFANG_FRAME_REPORT");
    reportPeriod = period != nullptr && SDL_atoi(period) > 0 ? SDL_atoi(period) : 0;
    framesCounted = 0;
    periodStart = 0;
}

// The first present starts the clock; each line covers the frames presented after it.
void countFrame()
{
    if (reportPeriod == 0) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (periodStart != 0 && ++framesCounted < reportPeriod) return;
    if (periodStart != 0) {
        const double seconds = double(now - periodStart) / double(SDL_GetPerformanceFrequency());
        backend::report("frame report: %d frames in %.3f s", framesCounted, seconds);
    }
    framesCounted = 0;
    periodStart = now;
}

}  // namespace sdl
