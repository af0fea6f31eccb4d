// Frame pacing in a real window: the game on the SDL backend for 1800 frames of a scripted scene,
// then the distribution of the intervals between the ends of successive frames, what each frame
// cost in CPU time (the main thread, and the whole process with the driver's threads), and what
// the window's drawing cost. Run it under a display (e.g. Xvfb); it exits 0 once done.
//   pacing [play | fullpool | title]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/window.h"
#include "platform/frame_stats.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "scenes.h"
#include "shell/flow.h"
#include "shell/frame.h"
#include "world/entity.h"

namespace {

constexpr int FRAMES = 1800;
constexpr int WARM_FRAMES = 60;
constexpr double TARGET_MS = 1000.0 / 60.0;

enum Scene { SCENE_PLAY, SCENE_FULL_POOL, SCENE_TITLE };

double intervals[FRAMES];
double threadCpu[FRAMES];
double processCpu[FRAMES];
double spins[FRAMES];
double pixels[FRAMES];
double batches[FRAMES];

double clockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// No keyboard in a scripted run: the flow is held on the scene's screen by setting what the keys
// would have set.
void scriptedStep(Scene scene)
{
    if (scene == SCENE_TITLE) {
        screenState = SCREEN_TITLE;
    } else if (screenState != SCREEN_PLAYING) {
        screenState = SCREEN_PLAYING;
        instructionsShown = 1;
    }
    if (playerIndex >= 0) entities[playerIndex].crew = 100;
    runFrame();
}

double median(double* values)
{
    std::sort(values, values + FRAMES);
    return values[FRAMES / 2];
}

Scene sceneNamed(const char* name)
{
    if (name != nullptr && std::strcmp(name, "fullpool") == 0) return SCENE_FULL_POOL;
    if (name != nullptr && std::strcmp(name, "title") == 0) return SCENE_TITLE;
    return SCENE_PLAY;
}

const char* modeName(PacingMode mode)
{
    switch (mode) {
    case PACING_VSYNC: return "vsync";
    case PACING_VSYNC_AND_TIMER: return "vsync and timer";
    case PACING_TIMER: break;
    }
    return "timer";
}

void report(const char* name)
{
    int over20 = 0;
    int within2 = 0;
    for (double ms : intervals) {
        over20 += ms > 20.0;
        within2 += ms > TARGET_MS - 2.0 && ms < TARGET_MS + 2.0;
    }
    std::sort(intervals, intervals + FRAMES);
    std::fprintf(stderr,
                 "pacing %s: %d frames: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms, "
                 "%d over 20 ms, %.1f %% within 2 ms of %.2f ms\n",
                 name, FRAMES, intervals[FRAMES / 2], intervals[FRAMES * 99 / 100], intervals[FRAMES - 1], over20,
                 100.0 * within2 / FRAMES, TARGET_MS);
    std::fprintf(stderr,
                 "pacing %s: per frame (medians): main thread CPU %.3f ms, process CPU %.3f ms, "
                 "pacing spin %.3f ms, pixels filled %.0f, GL draws %.0f; paced by %s\n",
                 name, median(threadCpu), median(processCpu), median(spins), median(pixels), median(batches),
                 modeName(sdl::currentPacingMode()));
}

}  // namespace

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "play";
    const Scene scene = sceneNamed(name);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetTargetFPS(60);
    HideCursor();
    loadAssets();
    restartFlow();

    for (int warm = 0; warm < WARM_FRAMES; ++warm) scriptedStep(scene);
    if (scene == SCENE_FULL_POOL) fillPool();
    double last = clockMs(CLOCK_MONOTONIC);
    double lastThread = clockMs(CLOCK_THREAD_CPUTIME_ID);
    double lastProcess = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int frame = 0; frame < FRAMES; ++frame) {
        scriptedStep(scene);
        const double now = clockMs(CLOCK_MONOTONIC);
        const double thread = clockMs(CLOCK_THREAD_CPUTIME_ID);
        const double process = clockMs(CLOCK_PROCESS_CPUTIME_ID);
        intervals[frame] = now - last;
        threadCpu[frame] = thread - lastThread;
        processCpu[frame] = process - lastProcess;
        last = now;
        lastThread = thread;
        lastProcess = process;
        const FrameStats stats = frameStats::lastFrame();
        spins[frame] = stats.spinMs;
        pixels[frame] = double(stats.pixelsFilled);
        batches[frame] = double(stats.glDraws);
    }
    report(name);
    unloadAssets();
    return 0;
}
