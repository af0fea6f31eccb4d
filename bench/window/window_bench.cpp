// What a frame costs in a real window (Google Benchmark on the SDL backend; run it under a display,
// e.g. bench/window/run_window_bench.sh): each screen's frame as the game draws it ("batched") and
// with every quad handed over on its own and whole ("plain"), with the pixels the rasteriser
// filled and the batches it was given per frame. Times are wall-clock: Mesa's software OpenGL
// rasterises on threads of its own, so the CPU time of the whole process per frame is counted too,
// which a busy machine disturbs less than the wall clock.
#include <benchmark/benchmark.h>
#include <time.h>

#include "../scenes.h"
#include "core/assets.h"
#include "core/window.h"
#include "platform/frame_stats.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/flow.h"

namespace {

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

enum Scene { TITLE, INSTRUCTIONS, PLAY, GAME_OVER, FULL_POOL };

void openWindow()
{
    static bool open = false;
    if (open) return;
    open = true;
    SetRandomSeed(415);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    loadAssets();
}

void toScene(Scene scene)
{
    switch (scene) {
    case TITLE: toTitleScene(); break;
    case INSTRUCTIONS: toInstructionsScene(); break;
    case PLAY: toPlayScene(); break;
    case GAME_OVER: toGameOverScene(); break;
    case FULL_POOL: toFullPoolScene(); break;
    }
}

// The scene's screen is held while its world goes on moving, as it does behind every panel.
void BM_WindowFrame(benchmark::State& state)
{
    openWindow();
    const Scene scene = Scene(state.range(0));
    sdl::setDrawShortcuts(state.range(1) != 0);
    toScene(scene);
    const ScreenState screen = screenState;
    double pixels = 0.0;
    double batches = 0.0;
    double copied = 0.0;
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        screenState = screen;
        stepScene(1);
        const FrameStats stats = frameStats::lastFrame();
        pixels += double(stats.texturedPixels);
        batches += double(stats.batches);
        copied += stats.backdropQuads > 0 && !stats.backdropDrawn ? 1.0 : 0.0;
    }
    const double cpu = processCpuMs() - cpuStart;
    sdl::setDrawShortcuts(true);
    const double frames = double(state.iterations());
    state.counters["process_cpu_ms"] = cpu / frames;
    state.counters["textured_pixels"] = pixels / frames;
    state.counters["window_areas"] = pixels / frames / double(WINDOW_WIDTH * WINDOW_HEIGHT);
    state.counters["batches"] = batches / frames;
    state.counters["sky_copied"] = copied / frames;  // share of frames opening with the kept sky
}

void scenes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scene", "batched"});
    for (int scene = TITLE; scene <= FULL_POOL; ++scene) {
        b->Args({scene, 1});
        b->Args({scene, 0});
    }
}
BENCHMARK(BM_WindowFrame)->Apply(scenes)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
