// Soak: the whole game on the headless platform, driven by random key presses, releases and holds
// from a seeded generator, for many frames and many games. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer, so any out-of-bounds access or undefined arithmetic ends the run; after
// every frame the pool's invariants are checked too (pool_invariants.h), and the first one broken
// ends the run with its frame and slot.
//
//   soak [--frames N] [--seed S] [--exhaust-pool]
//   soak --close-at title|fade|instructions|hold|play|late-play|gameover
//
// --exhaust-pool keeps every free slot above 0 occupied, so every allocation the game makes falls
// back to slot 0 and overwrites whatever lives there.
// --close-at walks the screens to the named point and asks the window to close there: the process
// must end with status 0 through the game's own exit, after the assets were released (and, under
// LeakSanitizer, with nothing leaked).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/assets.h"
#include "core/window.h"
#include "platform/headless/headless.h"
#include "pool_invariants.h"
#include "shell/flow.h"
#include "shell/launch.h"
#include "world/entity.h"

namespace {

struct KeyHabit {
    int key;
    unsigned pressOdds;    // 1 in pressOdds frames a released key goes down
    unsigned releaseOdds;  // 1 in releaseOdds frames a held key comes up
};

// Z and X are pressed often (they also confirm every screen), G rarely, so games last a while.
constexpr KeyHabit KEY_HABITS[] = {
    {KEY_Z, 20, 4},     {KEY_X, 15, 3},     {KEY_G, 4000, 2},    {KEY_UP, 40, 30},
    {KEY_DOWN, 40, 30}, {KEY_LEFT, 30, 40}, {KEY_RIGHT, 30, 40},
};
constexpr int KEY_HABIT_COUNT = sizeof KEY_HABITS / sizeof KEY_HABITS[0];

unsigned long long rngState = 0;

unsigned nextRandom()
{
    rngState ^= rngState << 13;
    rngState ^= rngState >> 7;
    rngState ^= rngState << 17;
    return static_cast<unsigned>(rngState >> 16);
}

bool keyHeld[KEY_HABIT_COUNT];

void driveKeys()
{
    for (int k = 0; k < KEY_HABIT_COUNT; ++k) {
        const KeyHabit& habit = KEY_HABITS[k];
        const unsigned odds = keyHeld[k] ? habit.releaseOdds : habit.pressOdds;
        if (nextRandom() % odds == 0) keyHeld[k] = !keyHeld[k];
        headless::setKeyDown(habit.key, keyHeld[k]);
    }
}

void occupyFreeSlots()
{
    for (int i = 1; i < MAX_ENTITIES; ++i) {
        if (entities[i].inUse) continue;
        resetEntity(i);
        entities[i].inUse = 1;
    }
}

const char* argText(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

// Has the flow reached the point where the close is to be asked for?
bool atClosePoint(const char* point, int framesOnScreen)
{
    if (std::strcmp(point, "title") == 0) return screenState == SCREEN_TITLE && framesOnScreen >= 10;
    if (std::strcmp(point, "fade") == 0) return screenState == SCREEN_TITLE && titleFade < 0.5f;
    if (std::strcmp(point, "instructions") == 0)
        return screenState == SCREEN_INSTRUCTIONS && instructionsHold == 1.0f && framesOnScreen >= 10;
    if (std::strcmp(point, "hold") == 0) return screenState == SCREEN_INSTRUCTIONS && instructionsHold < 0.5f;
    if (std::strcmp(point, "play") == 0) return screenState == SCREEN_PLAYING && framesOnScreen >= 30;
    if (std::strcmp(point, "late-play") == 0) return screenState == SCREEN_PLAYING && framesOnScreen >= 450;
    if (std::strcmp(point, "gameover") == 0) return screenState == SCREEN_GAME_OVER && framesOnScreen >= 10;
    return false;
}

void assetsReleasedOrFail()
{
    if (headless::liveTextureCount() != 0) {
        std::fprintf(stderr, "soak: %d textures still loaded at exit\n", headless::liveTextureCount());
        std::_Exit(3);
    }
}

// Whether Z should be going down and up on this frame to walk on toward the close point: never
// on the title itself, only during the title wait on the way to the instructions (so it is not held
// into them), and not once play has begun on the way to the game-over screen.
bool walkWithZ(const char* point)
{
    if (std::strcmp(point, "title") == 0) return false;
    if (std::strcmp(point, "instructions") == 0) return screenState == SCREEN_TITLE && titleFade == 1.0f;
    if (std::strcmp(point, "gameover") == 0) return screenState < SCREEN_PLAYING;
    return true;
}

int closeAt(const char* point)
{
    std::atexit(assetsReleasedOrFail);
    loadAssets();
    std::atexit(unloadAssets);
    restartFlow();
    const bool wantGameOver = std::strcmp(point, "gameover") == 0;
    ScreenState previous = screenState;
    int framesOnScreen = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        headless::setKeyDown(KEY_Z, walkWithZ(point) && frame % 6 < 3);
        headless::setKeyDown(KEY_G, wantGameOver && screenState == SCREEN_PLAYING && framesOnScreen > 5);
        if (atClosePoint(point, framesOnScreen)) headless::requestClose(true);
        stepFlow();
        framesOnScreen = screenState == previous ? framesOnScreen + 1 : 0;
        previous = screenState;
    }
    std::fprintf(stderr, "soak: never reached or never left at '%s'\n", point);
    return 1;
}

long argValue(int argc, char** argv, const char* name, long fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

bool hasFlag(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const long frames = argValue(argc, argv, "--frames", 200000);
    rngState = static_cast<unsigned long long>(argValue(argc, argv, "--seed", 415)) * 2654435761ULL + 1;
    const bool exhaustPool = hasFlag(argc, argv, "--exhaust-pool");

    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    showWindowIcon();  // as the game starts, so the broken-asset runs also break the icon file
    SetRandomSeed(static_cast<unsigned>(rngState));
    if (const char* point = argText(argc, argv, "--close-at")) return closeAt(point);
    loadAssets();
    learnResetRecord();
    restartFlow();

    long games = 0;
    ScreenState previous = screenState;
    for (long frame = 0; frame < frames; ++frame) {
        driveKeys();
        if (exhaustPool) occupyFreeSlots();
        stepFlow();
        if (const char* broken = brokenPoolInvariant()) {
            std::fprintf(stderr, "soak: frame %ld: %s\n", frame, broken);
            return 1;
        }
        if (screenState == SCREEN_GAME_OVER && previous != SCREEN_GAME_OVER) ++games;
        previous = screenState;
    }
    std::fprintf(stderr, "soak: %ld frames, %ld games ended%s\n", frames, games, exhaustPool ? ", pool kept full" : "");
    unloadAssets();
    return games > 0 ? 0 : 1;
}
