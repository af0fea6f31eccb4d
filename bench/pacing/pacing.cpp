// Frame pacing in a real window: the game on the SDL backend for 1800 frames of scripted play,
// then the distribution of the intervals between the ends of successive frames.
// Run it under a display (e.g. Xvfb); it prints figures and always exits 0 once done.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/assets.h"
#include "core/window.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "world/entity.h"

namespace {

constexpr int FRAMES = 1800;
constexpr double TARGET_MS = 1000.0 / 60.0;

double intervals[FRAMES];

// No keyboard in a scripted run: the flow is walked by setting what the keys would have set.
void scriptedStep(int frame)
{
    if (screenState != SCREEN_PLAYING) {
        screenState = SCREEN_PLAYING;
        instructionsShown = 1;
    }
    if (playerIndex >= 0) entities[playerIndex].crew = 100;
    (void)frame;
    runFrame();
}

}  // namespace

int main()
{
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetTargetFPS(60);
    HideCursor();
    loadAssets();
    restartFlow();

    using Clock = std::chrono::steady_clock;
    for (int warm = 0; warm < 60; ++warm) scriptedStep(warm);
    Clock::time_point last = Clock::now();
    for (int frame = 0; frame < FRAMES; ++frame) {
        scriptedStep(frame);
        const Clock::time_point now = Clock::now();
        intervals[frame] = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    }

    int over20 = 0;
    int within2 = 0;
    for (double ms : intervals) {
        over20 += ms > 20.0;
        within2 += ms > TARGET_MS - 2.0 && ms < TARGET_MS + 2.0;
    }
    std::sort(intervals, intervals + FRAMES);
    std::fprintf(stderr,
                 "pacing: %d frames: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, "
                 "%d over 20 ms, %.1f %% within 2 ms of %.2f ms\n",
                 FRAMES, intervals[FRAMES / 2], intervals[FRAMES * 99 / 100], intervals[FRAMES - 1], over20,
                 100.0 * within2 / FRAMES, TARGET_MS);
    unloadAssets();
    return 0;
}
