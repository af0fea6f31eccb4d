// What a frame costs on the headless backend: typical play, a full pool in play and on the title,
// composing ships, and the heap allocations a frame makes once warmed up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "alloc_counter.h"
#include "core/assets.h"
#include "core/window.h"
#include "platform/headless/headless.h"
#include "render/draw_list.h"
#include "render/ship_sprite.h"
#include "scenes.h"
#include "shell/flow.h"
#include "shell/frame.h"
#include "world/entity.h"

namespace {

void openGame()
{
    static bool open = false;
    if (open) return;
    open = true;
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetRandomSeed(415);
    loadAssets();
}

// From a fresh flow to the first frame of play: Z down and up on the title, the fade, the
// instructions the same way.
void enterPlay()
{
    restartFlow();
    for (int frame = 0; frame < 400 && screenState != SCREEN_PLAYING; ++frame) {
        headless::setKeyDown(KEY_Z, frame % 4 < 2);
        stepFlow();
    }
    headless::releaseAllKeys();
}

int liveEntities()
{
    int live = 0;
    for (const Entity& e : entities) live += e.inUse;
    return live;
}

// The player sails left and right and fires a light shot every 20 frames; the enemies do as they
// please. The player's crew is topped up so the game never ends under the benchmark.
void playFrame(long frame)
{
    headless::setKeyDown(KEY_LEFT, frame % 240 < 120);
    headless::setKeyDown(KEY_RIGHT, frame % 240 >= 120);
    headless::setKeyDown(KEY_X, frame % 20 < 10);
    entities[playerIndex].crew = 100;
    stepFlow();
}

void BM_TypicalPlayFrame(benchmark::State& state)
{
    openGame();
    enterPlay();
    long frame = 0;
    while (frame < 600) playFrame(frame++);
    for (auto _ : state) playFrame(frame++);
    state.counters["live_entities"] = liveEntities();
}
BENCHMARK(BM_TypicalPlayFrame)->Unit(benchmark::kMicrosecond);

// The full pool on the title screen: the world moves and is drawn, the play steps are skipped.
void BM_FullPoolTitleFrame(benchmark::State& state)
{
    openGame();
    restartFlow();
    fillPool();
    for (auto _ : state) runFrame();
    state.counters["live_entities"] = liveEntities();
}
BENCHMARK(BM_FullPoolTitleFrame)->Unit(benchmark::kMicrosecond);

// The full pool in play: the player sails and fires, the enemies steer and shoot, and every step
// of play runs over 1024 live slots.
void BM_FullPoolPlayFrame(benchmark::State& state)
{
    openGame();
    enterPlay();
    long frame = 0;
    while (frame < 300) playFrame(frame++);
    fillPool();
    for (auto _ : state) playFrame(frame++);
    state.counters["live_entities"] = liveEntities();
}
BENCHMARK(BM_FullPoolPlayFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeEightShips(benchmark::State& state)
{
    openGame();
    restartFlow();
    fillPool();
    for (auto _ : state) {
        BeginDrawing();
        for (int i = 0; i < MAX_ENTITIES; ++i)
            if (entities[i].inUse && entities[i].shipSprite >= 0) composeShipSprite(i);
        EndDrawing();
    }
}
BENCHMARK(BM_ComposeEightShips)->Unit(benchmark::kMicrosecond);

// A ship picture's upload (128 KiB) from a source at each of the 256 16-byte steps of a 4 KiB page,
// each placement timed by its quickest of 16 uploads (so that an interrupt does not count): the
// fastest and the slowest placement. Where the copy's destination may fall just past a 4 KiB
// multiple from its source, one placement is many times slower than the others.
void BM_UploadAtEveryPlacement(benchmark::State& state)
{
    openGame();
    constexpr std::size_t BYTES = 256 * 128 * sizeof(Color);
    constexpr int UPLOADS = 16;
    static unsigned char source[BYTES + 4096 + 64];
    unsigned char* const page = source + (64 - reinterpret_cast<std::uintptr_t>(source) % 64) % 64;
    double fastest = 1e9;
    double slowest = 0.0;
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < 4096; offset += 16) {
            double quickest = 1e9;
            for (int i = 0; i < UPLOADS; ++i) {
                const auto start = std::chrono::steady_clock::now();
                UpdateTexture(shipTextures[0], page + offset);
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                quickest = us < quickest ? us : quickest;
            }
            fastest = quickest < fastest ? quickest : fastest;
            slowest = quickest > slowest ? quickest : slowest;
        }
    }
    state.counters["fastest_placement_us"] = fastest;
    state.counters["slowest_placement_us"] = slowest;
}
BENCHMARK(BM_UploadAtEveryPlacement)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SortDrawList(benchmark::State& state)
{
    openGame();
    restartFlow();
    fillPool();
    for (auto _ : state) {
        buildDrawList();
        sortDrawList(0, MAX_ENTITIES - 1);
        benchmark::DoNotOptimize(drawList[0].entityIndex);
    }
}
BENCHMARK(BM_SortDrawList)->Unit(benchmark::kMicrosecond);

// Allocations per frame after warm-up, over 600 frames of play and 600 with the pool full.
void BM_HeapAllocationsPerFrame(benchmark::State& state)
{
    openGame();
    long playAllocations = 0;
    long fullAllocations = 0;
    for (auto _ : state) {
        enterPlay();
        long frame = 0;
        while (frame < 300) playFrame(frame++);
        allocCounter::start();
        while (frame < 900) playFrame(frame++);
        playAllocations = allocCounter::stop();
        restartFlow();
        fillPool();
        runFrame();
        allocCounter::start();
        for (int i = 0; i < 600; ++i) runFrame();
        fullAllocations = allocCounter::stop();
    }
    // The counter is live: one picture made and released is one allocation.
    allocCounter::start();
    UnloadImage(GenImageColor(8, 8, BLANK));
    state.counters["allocs_seen_for_one_image"] = static_cast<double>(allocCounter::stop());
    state.counters["play_allocs_per_frame"] = playAllocations / 600.0;
    state.counters["full_pool_allocs_per_frame"] = fullAllocations / 600.0;
}
BENCHMARK(BM_HeapAllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
