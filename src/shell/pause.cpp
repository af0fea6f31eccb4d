// The master volume is 0 while the game is paused or muted, so a sound already playing when the
// game pauses is not heard either; the sounds themselves, and when they play, never change.
#include "shell/pause.h"

#include "core/flow_state.h"
#include "core/keys.h"
#include "platform/platform.h"

bool gamePaused = false;
bool soundMuted = false;

namespace {

bool pauseKeyWasDown = false;
bool startKeyWasDown = false;
bool muteKeyWasDown = false;

bool wentDown(int key, bool& wasDown)
{
    const bool down = IsKeyDown(key);
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}

void applyVolume() { SetMasterVolume(gamePaused || soundMuted ? 0.0f : 1.0f); }

void togglePause()
{
    gamePaused = !gamePaused;
    if (!gamePaused) holdBackKeysPressedSince();
    applyVolume();
}

}  // namespace

void readPauseAndMuteKeys()
{
    freeReleasedKeys();
    const bool pausePressed = wentDown(KEY_P, pauseKeyWasDown);
    // Elsewhere Enter confirms the panels, as Z does.
    const bool startPressed = wentDown(KEY_ENTER, startKeyWasDown) && screenState == SCREEN_PLAYING;
    if (pausePressed || startPressed) togglePause();
    if (wentDown(KEY_M, muteKeyWasDown)) setMuted(!soundMuted);
}

void setMuted(bool muted)
{
    soundMuted = muted;
    applyVolume();
}

void resetPauseAndMute()
{
    gamePaused = false;
    soundMuted = false;
    pauseKeyWasDown = false;
    startKeyWasDown = false;
    muteKeyWasDown = false;
    resetKeyMemory();
    applyVolume();
}
