// The screen flow as a state machine: each stepFlow is one pass of the current wait, fade, hold or
// play loop and runs exactly one frame, so the title -> instructions -> play -> game over cycle can
// be driven and counted frame by frame. Per cycle: resetGame, the title wait, the 41-frame title
// fade, the instructions (first game of a run only) and their 25-frame hold, play, the game-over
// wait, and back to resetGame.
#include "shell/flow.h"

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/clocks.h"
#include "core/keys.h"
#include "platform/platform.h"
#include "render/panels.h"
#include "render/scroll.h"
#include "render/world_draw.h"
#include "shell/frame.h"
#include "shell/pause.h"
#include "sim/candy.h"
#include "sim/cannon.h"
#include "sim/damage.h"
#include "world/entity.h"
#include "world/ships.h"

int instructionsShown = 0;  // lasts for the process: only the first game shows the instructions
float instructionsHold = 1.0f;

namespace {

enum FlowStep {
    FLOW_TITLE_WAIT,
    FLOW_TITLE_FADE,
    FLOW_INSTRUCTIONS_WAIT,
    FLOW_INSTRUCTIONS_HOLD,
    FLOW_PLAY,
    FLOW_GAME_OVER_WAIT_DOWN,
    FLOW_GAME_OVER_WAIT_UP,
};

FlowStep flowStep = FLOW_TITLE_WAIT;
bool zSeenDown = false;  // the press half of a press-and-release wait

// From 1.0 the fade takes 41 frames, not 40: single-precision rounding leaves 3.9e-7 after the
// 40th step. The hold reaches -1.8e-7 on its 25th.
constexpr float TITLE_FADE_STEP = 0.025f;
constexpr float INSTRUCTIONS_HOLD_STEP = 0.04f;

void playConfirmSound() { PlaySound(sounds[SOUND_002_CONFIRM]); }

// Enter (a pad's Start) confirms every panel as Z does.
bool confirmKeyDown() { return gameKeyDown(KEY_Z) || gameKeyDown(KEY_ENTER); }

void beginWait(FlowStep wait)
{
    zSeenDown = false;
    flowStep = wait;
}

// Tested after the pass's frame. A key already held when the wait begins counts as pressed.
bool zReleasedAfterPress()
{
    const bool down = confirmKeyDown();
    if (!down && !zSeenDown) return false;
    zSeenDown = true;
    return !down;
}

void beginPlay()
{
    screenState = SCREEN_PLAYING;
    flowStep = FLOW_PLAY;
}

// The finished game goes into the best scores before the game-over frame is drawn, so the panel
// shows it from its first frame; the one write to the disk happens here, never during play.
void recordFinishedGame()
{
    char when[SCORE_WHEN_LENGTH + 1];
    scoreTimeNow(when);
    recordGameScore(shownScore, rateInTenths(hitRate(lightHits, lightShotsFired)),
                    rateInTenths(hitRate(heavyHits, heavyShotsFired)), when);
}

void endGame()
{
    screenState = SCREEN_GAME_OVER;
    gameOverFlag = 1;
    if (bestScoreKeeping) recordFinishedGame();
}

bool playerCrewGone()
{
    if (!hasPlayerShip()) return true;
    return entities[playerIndex].crew < 1;
}

void titleWaitPass()
{
    titleFade = 1.0f;
    runFrame();
    if (!zReleasedAfterPress()) return;
    playConfirmSound();
    flowStep = FLOW_TITLE_FADE;
}

void titleFadePass()
{
    titleFade -= TITLE_FADE_STEP;
    runFrame();
    if (titleFade > 0.0f) return;
    if (instructionsShown == 0) {
        screenState = SCREEN_INSTRUCTIONS;
        beginWait(FLOW_INSTRUCTIONS_WAIT);
    } else {
        beginPlay();
    }
}

void instructionsWaitPass()
{
    runFrame();
    if (!zReleasedAfterPress()) return;
    playConfirmSound();
    flowStep = FLOW_INSTRUCTIONS_HOLD;
}

void instructionsHoldPass()
{
    instructionsHold -= INSTRUCTIONS_HOLD_STEP;
    runFrame();
    if (instructionsHold > 0.0f) return;
    instructionsShown = 1;
    beginPlay();
}

// The checks come before the frame, so the frame in which the game ends is already drawn as the
// game-over screen and runs no play steps.
void playPass()
{
    const bool sunk = playerCrewGone();
    const bool ended = gameKeyDown(KEY_G);
    if (sunk || ended) endGame();
    runFrame();
    if (gameOverFlag != 0) flowStep = FLOW_GAME_OVER_WAIT_DOWN;
}

// Unlike the title and instructions, the game-over screen confirms when Z goes down and returns to
// the title when it comes up. Z still held from firing as the ship sinks confirms after one frame.
void waitGameOverConfirm()
{
    runFrame();
    const bool down = confirmKeyDown();
    if (flowStep == FLOW_GAME_OVER_WAIT_DOWN) {
        if (!down) return;
        playConfirmSound();
        flowStep = FLOW_GAME_OVER_WAIT_UP;
        return;
    }
    if (down) return;
    resetGame();
    beginWait(FLOW_TITLE_WAIT);
}

}  // namespace

// The new game, a line per owner of the state it resets. Only the last line draws a random number
// (the player's ship's allocations); the desert scroll and instructionsShown carry on.
void resetGame()
{
    resetScore();
    resetShotCounts();
    resetHits();
    resetFlowFlags();
    instructionsHold = 1.0f;
    resetClocks();
    resetCamera();
    resetPool();
    resetPanelScroll();
    resetNewBestScore();
    playerIndex = spawnPlayerShip();
}

void stepFlow()
{
    readPauseAndMuteKeys();
    if (gamePaused) {
        runPausedFrame();
        return;
    }
    switch (flowStep) {
    case FLOW_TITLE_WAIT: titleWaitPass(); break;
    case FLOW_TITLE_FADE: titleFadePass(); break;
    case FLOW_INSTRUCTIONS_WAIT: instructionsWaitPass(); break;
    case FLOW_INSTRUCTIONS_HOLD: instructionsHoldPass(); break;
    case FLOW_PLAY: playPass(); break;
    case FLOW_GAME_OVER_WAIT_DOWN:
    case FLOW_GAME_OVER_WAIT_UP: waitGameOverConfirm(); break;
    }
    rememberKeysSeen();
}

void restartFlow()
{
    resetPauseAndMute();
    instructionsShown = 0;
    resetGame();
    beginWait(FLOW_TITLE_WAIT);
}
