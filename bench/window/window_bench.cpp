// What a frame costs in a real window (Google Benchmark on the SDL backend; run it under a display,
// e.g. bench/window/run_window_bench.sh): each screen's frame with the renderer's shortcuts as given
// by the bits of "shortcuts" (7: all, as the game draws; 0: none; 7 less one bit: all but that
// one, which is the figure of what that shortcut saves), with the pixels the rasteriser filled and
// the draws that reached GL per frame. Times are wall-clock: Mesa's software OpenGL
// rasterises on threads of its own, so the CPU time of the whole process per frame is counted too,
// which a busy machine disturbs less than the wall clock.
#include <benchmark/benchmark.h>
#include <time.h>

#include "../scenes.h"
#include "core/assets.h"
#include "core/window.h"
#include "platform/frame_stats.h"
#include "platform/gl/draw_plan.h"
#include "platform/gl/renderer.h"
#include "platform/platform.h"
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
    renderer::setShortcuts(unsigned(state.range(1)));
    toScene(scene);
    const ScreenState screen = screenState;
    double pixels = 0.0;
    double draws = 0.0;
    double copied = 0.0;
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        screenState = screen;
        stepScene(1);
        const FrameStats stats = frameStats::lastFrame();
        pixels += double(stats.pixelsFilled);
        draws += double(stats.glDraws);
        copied += stats.skyQuads > 0 && !stats.skyRedrawn ? 1.0 : 0.0;
    }
    const double cpu = processCpuMs() - cpuStart;
    renderer::setShortcuts(drawPlan::ALL_SHORTCUTS);
    const double frames = double(state.iterations());
    state.counters["process_cpu_ms"] = cpu / frames;
    state.counters["pixels_filled"] = pixels / frames;
    state.counters["window_areas"] = pixels / frames / double(WINDOW_WIDTH * WINDOW_HEIGHT);
    state.counters["gl_draws"] = draws / frames;
    state.counters["sky_copied"] = copied / frames;  // share of frames opening with the kept sky
}

void scenes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scene", "shortcuts"});
    constexpr unsigned ALL = drawPlan::ALL_SHORTCUTS;
    constexpr unsigned SETS[] = {ALL, 0u, ALL & ~drawPlan::SHORTCUT_CLEAR_ROWS, ALL & ~drawPlan::SHORTCUT_COVERED_ROWS,
                                 ALL & ~drawPlan::SHORTCUT_KEPT_SKY};
    for (int scene = TITLE; scene <= FULL_POOL; ++scene) {
        for (unsigned set : SETS) b->Args({scene, int(set)});
    }
}
BENCHMARK(BM_WindowFrame)->Apply(scenes)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
