// Shared set-up for tests that drive the game on the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/headless/headless.h"
#include "platform/random_control.h"

// The window, the audio device and the catalogue are opened once per test program (from the
// build folder's gfx/ and sfx/, so textures have their real sizes).
void ensureGameAssets();

// A fresh game on the title screen: keys up, no close request, a fixed seed, empty random queue
// and logs, the flow at its start with resetGame done (the player's ship in slot 1): the next
// stepFlow is the first pass of the title wait.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
};

// How many times the catalogue sound was played since the sound log was last cleared, and the last
// such play. The catalogue's sounds must be real, distinct loads for this to mean anything: see
// requireSounds.
int playsOf(SoundId sound, SoundCall* last = nullptr);
void requireSounds();

// A texture of the given size filled with one colour, loaded through the layer.
Texture2D makeTexture(int width, int height, Color colour = WHITE);

// Catalogue textures replaced by made-up ones for the length of a test, so the draw log or a record
// shows which one was used whatever the gfx/ folder holds. restoreAll unloads the stand-ins and
// puts the catalogue's textures back, last replaced first.
class TextureSwaps {
public:
    void replace(Texture2D& slot, Texture2D standIn);
    void restoreAll();

private:
    struct Swap {
        Texture2D* slot;
        Texture2D original;
    };
    std::vector<Swap> swaps;
};

// Runs n passes of the screen flow (each exactly one frame).
void stepFlowFrames(int n);
// Runs n frames through runFrame directly, whatever the flow is doing.
void runFrames(int n);

// Captures standard output (the spawn lines) for its lifetime, so a failing assertion that returns
// early still gives stdout back. take() ends the capture and returns what was written.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    std::string take();

private:
    bool capturing;
};
