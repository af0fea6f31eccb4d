// Closing the window ends the process with status 0 from any point of the flow, after the assets
// are released and the window closed. Each case runs in a child process; the child registers
// unloadAssets as main does, plus a report that runs after it (atexit handlers run in reverse).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "core/assets.h"
#include "core/clocks.h"
#include "game_fixture.h"
#include "render/scroll.h"
#include "shell/flow.h"
#include "world/entity.h"

namespace {

int texturesBeforeClose = -1;
float pulseBeforeClose = 0.0f;

void reportShutdown()
{
    std::fprintf(stderr, "textures %d -> %d, window %d, audio %d, frame started %d\n", texturesBeforeClose,
                 headless::liveTextureCount(), IsWindowReady() ? 1 : 0, IsAudioDeviceReady() ? 1 : 0,
                 clockPulse != pulseBeforeClose ? 1 : 0);
    std::fflush(stderr);
}

void closeAndRunOnePass()
{
    texturesBeforeClose = headless::liveTextureCount();
    pulseBeforeClose = clockPulse;
    std::atexit(reportShutdown);
    std::atexit(unloadAssets);
    headless::requestClose(true);
    stepFlow();
    std::fprintf(stderr, "the flow went on after a close request\n");
}

struct KeySpan {
    int frames;
    bool z;
    bool g;
};

constexpr int MAX_SPANS = 6;

// Keys held per run of passes from a fresh title, and where that leaves the flow: the screen and
// how many confirm sounds have played tell each point from its neighbours.
struct FlowPoint {
    const char* name;
    KeySpan spans[MAX_SPANS];
    ScreenState screen;
    int confirms;
};

// Title: press, release (1 frame), fade (41). Instructions: press, release (1), hold (25).
const FlowPoint FLOW_POINTS[] = {
    {"title wait", {{3, false, false}}, SCREEN_TITLE, 0},
    {"title wait with Z down", {{3, true, false}}, SCREEN_TITLE, 0},
    {"title fade", {{1, true, false}, {10, false, false}}, SCREEN_TITLE, 1},
    {"instructions wait", {{1, true, false}, {45, false, false}}, SCREEN_INSTRUCTIONS, 1},
    {"instructions hold",
     {{1, true, false}, {42, false, false}, {1, true, false}, {10, false, false}},
     SCREEN_INSTRUCTIONS,
     2},
    {"play", {{1, true, false}, {42, false, false}, {1, true, false}, {40, false, false}}, SCREEN_PLAYING, 2},
    {"game-over wait for Z down",
     {{1, true, false}, {42, false, false}, {1, true, false}, {30, false, false}, {1, false, true}, {5, false, false}},
     SCREEN_GAME_OVER,
     2},
    {"game-over wait for Z up",
     {{1, true, false}, {42, false, false}, {1, true, false}, {30, false, false}, {1, false, true}, {5, true, false}},
     SCREEN_GAME_OVER,
     3},
};

void PrintTo(const FlowPoint& point, std::ostream* os) { *os << point.name; }

void reach(const FlowPoint& point)
{
    for (const KeySpan& span : point.spans) {
        headless::setKeyDown(KEY_Z, span.z);
        headless::setKeyDown(KEY_G, span.g);
        stepFlowFrames(span.frames);
    }
}

class ShutdownDeathTest : public GameFixture, public testing::WithParamInterface<FlowPoint> {};

TEST_P(ShutdownDeathTest, CloseRequestExitsWithZeroAfterReleasingEverything)
{
    StdoutCapture spawnLines;
    reach(GetParam());
    spawnLines.take();
    ASSERT_EQ(screenState, GetParam().screen);
    ASSERT_EQ(playsOf(SOUND_002_CONFIRM), GetParam().confirms);
    const int textures = headless::liveTextureCount();
    ASSERT_GT(textures, 0);
    ASSERT_TRUE(IsWindowReady());
    ASSERT_TRUE(IsAudioDeviceReady());
    // Every texture live now, and no other, is released: the exact count also keeps the pattern
    // free of bracket expressions, which GoogleTest's own regular expressions on Windows lack.
    EXPECT_EXIT(closeAndRunOnePass(), testing::ExitedWithCode(0),
                "textures " + std::to_string(textures) + " -> 0, window 0, audio 0, frame started 0");
}

INSTANTIATE_TEST_SUITE_P(FlowPoints, ShutdownDeathTest, testing::ValuesIn(FLOW_POINTS),
                         [](const testing::TestParamInfo<FlowPoint>& point) {
                             std::string name;
                             for (const char* c = point.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
