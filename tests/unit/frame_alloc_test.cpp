// A frame of play makes no heap allocation: ship pictures reuse one canvas and upload it directly,
// the draw list is a fixed array, and everything else works in place. Global operator new is
// replaced here for the whole test program; it only counts while a test switches counting on.
#include <cstdlib>
#include <new>

#include "core/assets.h"
#include "game_fixture.h"
#include "render/world_draw.h"
#include "shell/flow.h"
#include "world/entity.h"

namespace {

bool countingAllocations = false;
long allocationCount = 0;
int* volatile keptAllocation = nullptr;  // escapes, so the compiler cannot drop the new below

void* allocate(std::size_t size)
{
    if (countingAllocations) ++allocationCount;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class FrameAllocation : public GameFixture {};

// Fire and steer on alternate frames, so shots, smoke and splashes come and go.
void playFrames(int n)
{
    for (int i = 0; i < n; ++i) {
        headless::setKeyDown(KEY_X, i % 2 == 0);
        headless::setKeyDown(KEY_Z, i % 6 == 0);
        headless::setKeyDown(KEY_LEFT, (i / 40) % 2 == 0);
        headless::setKeyDown(KEY_RIGHT, (i / 40) % 2 == 1);
        headless::setKeyDown(KEY_UP, (i / 25) % 2 == 0);
        stepFlow();
    }
}

int liveShips()
{
    int ships = 0;
    for (const Entity& e : entities) ships += e.inUse != 0 && e.shipSprite >= 0 ? 1 : 0;
    return ships;
}

// Title, fade and instructions: Z pressed and released until play begins.
void reachPlay()
{
    for (int i = 0; i < 1000 && screenState != SCREEN_PLAYING; ++i) {
        headless::setKeyDown(KEY_Z, i % 2 == 0);
        stepFlow();
    }
}

void tapPause()
{
    headless::setKeyDown(KEY_P, true);
    stepFlow();
    headless::setKeyDown(KEY_P, false);
}

TEST_F(FrameAllocation, FramesOfPlayAllocateNothing)
{
    StdoutCapture spawnLines;
    reachPlay();
    ASSERT_EQ(screenState, SCREEN_PLAYING);
    playFrames(240);  // warm up: enemies at sea, shots in flight

    allocationCount = 0;
    countingAllocations = true;
    playFrames(60);
    countingAllocations = false;

    EXPECT_EQ(allocationCount, 0);
    EXPECT_EQ(screenState, SCREEN_PLAYING);
    EXPECT_EQ(gameOverFlag, 0) << "the counted frames were frames of play";
    EXPECT_GE(liveShips(), 2) << "with enemy ships composed as well as the player's";
}

TEST_F(FrameAllocation, CounterSeesAnAllocation)
{
    allocationCount = 0;
    countingAllocations = true;
    keptAllocation = new int(7);
    countingAllocations = false;
    EXPECT_EQ(allocationCount, 1);
    delete keptAllocation;
    keptAllocation = nullptr;
}

TEST_F(FrameAllocation, PausedFramesAllocateNothing)
{
    StdoutCapture spawnLines;
    reachPlay();
    ASSERT_EQ(screenState, SCREEN_PLAYING);
    playFrames(240);

    allocationCount = 0;
    countingAllocations = true;
    tapPause();
    stepFlowFrames(30);
    tapPause();
    countingAllocations = false;

    EXPECT_EQ(allocationCount, 0);
    EXPECT_GE(liveShips(), 2);
}

}  // namespace
