/*
 * Opens the window, audio device and catalogue once per program, then puts the game back to one
 * known start before a test. SetUp settles keys, random queue, seed and best scores before it
 * restarts the flow, and empties the logs last. The other helpers count sounds played, swap
 * textures, step frames and capture stdout.
 */
#include "game_fixture.h"

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/window.h"
#include "shell/flow.h"
#include "shell/frame.h"

void ensureGameAssets()
{
    static bool loaded = false;
    if (loaded) return;
    // Set before the loading, so a load that fails part way is not tried again by the next test.
    loaded = true;
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    loadAssets();
}

void GameFixture::SetUp()
{
    ensureGameAssets();
    headless::releaseAllKeys();
    headless::requestClose(false);
    randomControl::clearQueue();
    SetRandomSeed(12345);
    // Best-score keeping off, as in the replays: the game-over panel draws as without it, and a
    // test that turned keeping on for a folder of its own leaves nothing behind for the next.
    closeBestScores();
    restartFlow();
    // Cleared after restartFlow, so whatever the restart itself logs is not counted as the test's.
    randomControl::clearLog();
    headless::clearSoundLog();
    headless::clearDrawLog();
}

int playsOf(SoundId sound, SoundCall* last)
{
    int count = 0;
    for (int i = 0; i < headless::soundCallCount(); ++i) {
        if (headless::soundCall(i).soundId != sounds[sound].id) continue;
        ++count;
        if (last != nullptr) *last = headless::soundCall(i);
    }
    return count;
}

void requireSounds()
{
    for (int i = 0; i < SOUND_COUNT; ++i) {
        ASSERT_NE(sounds[i].id, 0u) << "sound " << i << " did not load";
    }
}

Texture2D makeTexture(int width, int height, Color colour)
{
    const Image image = GenImageColor(width, height, colour);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

void TextureSwaps::replace(Texture2D& slot, Texture2D standIn)
{
    swaps.push_back(Swap{&slot, slot});
    slot = standIn;
}

void TextureSwaps::restoreAll()
{
    // Backwards, so a slot replaced twice ends right: A, then B, then C unloads C, restores B,
    // unloads B, restores A.
    for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap) {
        UnloadTexture(*swap->slot);
        *swap->slot = swap->original;
    }
    swaps.clear();
}

void stepFlowFrames(int n)
{
    for (int i = 0; i < n; ++i) stepFlow();
}

void runFrames(int n)
{
    for (int i = 0; i < n; ++i) runFrame();
}

StdoutCapture::StdoutCapture() : capturing(true) { testing::internal::CaptureStdout(); }

StdoutCapture::~StdoutCapture()
{
    if (capturing) testing::internal::GetCapturedStdout();
}

std::string StdoutCapture::take()
{
    if (!capturing) return std::string();
    // Keeps the destructor from ending the same capture a second time.
    capturing = false;
    return testing::internal::GetCapturedStdout();
}
