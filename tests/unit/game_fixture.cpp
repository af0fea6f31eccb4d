#include "game_fixture.h"

#include "core/assets.h"
#include "core/window.h"
#include "shell/flow.h"

void ensureGameAssets()
{
    static bool loaded = false;
    if (loaded) return;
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
    restartFlow();
    randomControl::clearLog();
    headless::clearSoundLog();
    headless::clearDrawLog();
}

void stepFlowFrames(int n)
{
    for (int i = 0; i < n; ++i) stepFlow();
}

void runFrames(int n)
{
    for (int i = 0; i < n; ++i) runFrame();
}

StdoutCapture::StdoutCapture() : capturing(true)
{
    testing::internal::CaptureStdout();
}

StdoutCapture::~StdoutCapture()
{
    if (capturing) testing::internal::GetCapturedStdout();
}

std::string StdoutCapture::take()
{
    if (!capturing) return std::string();
    capturing = false;
    return testing::internal::GetCapturedStdout();
}
