// The screen flow, pass by pass. Every stepFlow must run exactly one frame; the pass helper checks
// that through the desert scroll phase, which every frame toggles and no reset touches.
#include "core/assets.h"
#include "core/clocks.h"
#include "game_fixture.h"
#include "render/scroll.h"
#include "render/world_draw.h"
#include "shell/flow.h"
#include "sim/candy.h"
#include "sim/cannon.h"
#include "sim/damage.h"
#include "world/entity.h"

namespace {

// Each frame takes 0.025 off titleFade. In exact arithmetic 40 steps would do, but rounding leaves
// a tiny positive rest, so a 41st frame is needed.
constexpr int TITLE_FADE_FRAMES = 41;
// Each frame takes 0.04 off instructionsHold, so 25 frames use up the starting value of 1.
constexpr int INSTRUCTIONS_HOLD_FRAMES = 25;

void setKeys(bool z, bool g)
{
    // Both keys are set on each pass, so no key stays down from an earlier one by accident.
    headless::setKeyDown(KEY_Z, z);
    headless::setKeyDown(KEY_G, g);
}

void pass(bool z, bool g = false)
{
    setKeys(z, g);
    // The phase has to be read before the step. If the pass ran no frame, or two, the phase would
    // end where it began and the check would fail.
    const int phase = backdropScrollPhase;
    stepFlow();
    EXPECT_NE(backdropScrollPhase, phase) << "a flow pass must run exactly one frame";
}

void passes(int n, bool z, bool g = false)
{
    for (int i = 0; i < n; ++i) pass(z, g);
}

int enemyShips()
{
    int count = 0;
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
        // The player's own ship is left out by its slot. Entities that are not ships are left out
        // by their shipSprite of -1.
        if (entities[slot].inUse != 0 && entities[slot].shipSprite != -1 && slot != playerIndex) ++count;
    }
    return count;
}

class FlowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_NE(sounds[SOUND_002_CONFIRM].id, 0u) << "sfx/002.wav must load for the sound checks";
    }

    // Title wait: one press and release. Ends with the first fade pass still to come.
    void confirmTitle()
    {
        pass(true);
        pass(false);
    }

    // Ends on the instructions in the first game after a restart, and directly in play in later
    // ones.
    void fadeOut() { passes(TITLE_FADE_FRAMES, false); }

    void confirmInstructions()
    {
        pass(true);
        pass(false);
        // The release pass itself does not shorten the hold, so all 25 passes come after it. The
        // last of them switches to play without running a play step.
        passes(INSTRUCTIONS_HOLD_FRAMES, false);
    }

    // From a fresh process to the first pass of play.
    void reachFirstPlay()
    {
        confirmTitle();
        fadeOut();
        confirmInstructions();
        // An ASSERT in a helper only returns from the helper. The calling test carries on, so its
        // later checks may fail too.
        ASSERT_EQ(screenState, SCREEN_PLAYING);
    }

    // Ends the game with G and confirms the game-over screen; afterwards the title wait begins.
    void playToTitle()
    {
        // G ends the game in this pass, Z going down confirms the game-over screen, and Z coming
        // up brings back the title.
        pass(false, true);
        pass(true);
        pass(false);
        ASSERT_EQ(screenState, SCREEN_TITLE);
    }
};

TEST_F(FlowTest, TitleWaitEndsInTheFrameZIsReleased)
{
    struct Case {
        int upFirst;
        int down;
    };
    const Case cases[] = {
        {0, 1},  // held when the wait begins: counts as pressed
        {0, 6},
        {3, 1},
        {120, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upFirst << " up, " << c.down << " down");
        restartFlow();
        headless::clearSoundLog();
        for (int i = 0; i < c.upFirst + c.down; ++i) {
            // Z is up for the first upFirst passes and down for the rest. With 3 up and 1 down,
            // only the pass with i = 3 holds the key.
            pass(i >= c.upFirst);
            EXPECT_EQ(titleFade, 1.0f);
            EXPECT_EQ(screenState, SCREEN_TITLE);
        }
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
        pass(false);
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1) << "the confirm sound plays in the release frame";
        EXPECT_EQ(titleFade, 1.0f) << "the fade starts with the next frame";
        pass(false);
        // One step of 0.025 below the starting value of 1.
        EXPECT_FLOAT_EQ(titleFade, 0.975f);
    }
}

TEST_F(FlowTest, ConfirmSoundPlaysWithItsFixedVolume)
{
    confirmTitle();
    // Must be fatal, since the lines below read entry 0 of the log.
    ASSERT_EQ(headless::soundCallCount(), 1);
    EXPECT_FLOAT_EQ(headless::soundCall(0).volume, 0.25f);
    EXPECT_FLOAT_EQ(headless::soundCall(0).pitch, 1.0f);
}

TEST_F(FlowTest, TitleWithoutZWaitsForever)
{
    passes(300, false);
    EXPECT_EQ(screenState, SCREEN_TITLE);
    EXPECT_EQ(titleFade, 1.0f);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
}

TEST_F(FlowTest, TitleFadeRuns41FramesWhateverZDoes)
{
    struct Case {
        const char* name;
        int zFrom;  // Z held during fade frames zFrom..zTo (1-based), up otherwise
        int zTo;
    };
    // The range from 0 to -1 is empty, so no frame presses Z in that case.
    const Case cases[] = {
        {"no key", 0, -1},
        {"tap", 5, 6},
        {"long press", 2, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartFlow();
        confirmTitle();
        // Drops the confirm sound of the title, so that any play counted below comes from a key
        // pressed during the fade.
        headless::clearSoundLog();
        for (int frame = 1; frame < TITLE_FADE_FRAMES; ++frame) {
            pass(frame >= c.zFrom && frame <= c.zTo);
            ASSERT_EQ(screenState, SCREEN_TITLE) << "fade frame " << frame;
            ASSERT_GT(titleFade, 0.0f) << "fade frame " << frame;
        }
        EXPECT_LT(titleFade, 0.001f) << "40 steps of 0.025 leave a sliver";
        pass(false);
        EXPECT_EQ(screenState, SCREEN_INSTRUCTIONS);
        // A press that ended inside the fade does not confirm the instructions.
        passes(60, false);
        EXPECT_EQ(screenState, SCREEN_INSTRUCTIONS);
        EXPECT_EQ(instructionsHold, 1.0f);
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
    }
}

TEST_F(FlowTest, ZHeldFromTheFadeIntoTheInstructionsCountsAsPressed)
{
    confirmTitle();
    // 30 frames pass with Z up, and the 11 that follow bring the count to 41, so the key is still
    // down when the instructions appear.
    passes(TITLE_FADE_FRAMES - 11, false);
    passes(11, true);  // pressed in fade frame 31, held past its end
    ASSERT_EQ(screenState, SCREEN_INSTRUCTIONS);
    headless::clearSoundLog();
    // Holding the key is not enough: the wait ends on the release, however long the press lasts.
    passes(10, true);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
    EXPECT_EQ(instructionsHold, 1.0f);
    pass(false);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);
    EXPECT_EQ(instructionsHold, 1.0f) << "the hold starts with the next frame";
    pass(false);
    EXPECT_FLOAT_EQ(instructionsHold, 0.96f);
}

TEST_F(FlowTest, InstructionsHoldRuns25FramesWhateverZDoes)
{
    struct Case {
        const char* name;
        int zFrom;
        int zTo;
    };
    // The last case keeps Z down through frame 25, the one that changes the screen, which the
    // final pass below repeats with the same test on zTo.
    const Case cases[] = {{"no key", 0, -1}, {"tap", 3, 4}, {"held to the end", 10, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartFlow();
        confirmTitle();
        fadeOut();
        pass(true);
        pass(false);
        headless::clearSoundLog();
        for (int frame = 1; frame < INSTRUCTIONS_HOLD_FRAMES; ++frame) {
            pass(frame >= c.zFrom && frame <= c.zTo);
            ASSERT_EQ(screenState, SCREEN_INSTRUCTIONS) << "hold frame " << frame;
        }
        // The flag is set only when the hold has finished, so it is still 0 after 24 frames.
        EXPECT_EQ(instructionsShown, 0);
        pass(c.zTo >= INSTRUCTIONS_HOLD_FRAMES);
        EXPECT_EQ(screenState, SCREEN_PLAYING);
        EXPECT_EQ(instructionsShown, 1);
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
    }
}

TEST_F(FlowTest, PlayStepsRunOnlyDuringPlay)
{
    StdoutCapture out;
    // A long idle title gives spawning plenty of time to show up if it ran behind this screen.
    passes(100, false);
    confirmTitle();
    fadeOut();
    pass(true);
    pass(false);
    passes(INSTRUCTIONS_HOLD_FRAMES, false);
    EXPECT_EQ(enemyShips(), 0) << "no spawning behind the title and instructions";
    // Spawning prints a line, so empty output proves that no enemy was created and removed again
    // in between.
    EXPECT_EQ(out.take(), "");

    // A second capture begins here, so the spawn message found below can only come from play.
    StdoutCapture playOut;
    passes(10, false);
    EXPECT_GE(enemyShips(), 1);
    EXPECT_NE(playOut.take().find("Enemy spawn at "), std::string::npos);
}

TEST_F(FlowTest, GEndsTheGameBeforeTheFrameRuns)
{
    StdoutCapture out;
    reachFirstPlay();
    // The pass that switched to play ran no play steps, so the world is still without enemies.
    // That makes the zero count after the next pass meaningful.
    ASSERT_EQ(enemyShips(), 0);
    pass(false, true);
    EXPECT_EQ(screenState, SCREEN_GAME_OVER) << "the frame is drawn as the game-over screen";
    EXPECT_EQ(gameOverFlag, 1);
    EXPECT_EQ(enemyShips(), 0) << "the frame in which G was seen ran no play steps";

    // G stays down here to show that holding it neither restarts play nor leaves the game-over
    // screen.
    passes(50, false, true);
    EXPECT_EQ(enemyShips(), 0);
    EXPECT_EQ(screenState, SCREEN_GAME_OVER);
    EXPECT_EQ(out.take(), "");
}

TEST_F(FlowTest, GameOverConfirmsOnZDownAndReturnsOnZUp)
{
    reachFirstPlay();
    pass(false, true);
    headless::clearSoundLog();
    passes(30, false);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
    pass(true);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1) << "game over confirms as Z goes down";
    // The confirmation sounds once per press. While the key is held, the screen waits for the
    // release and must not play the sound again.
    passes(20, true);
    EXPECT_EQ(screenState, SCREEN_GAME_OVER);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);

    // The clock must have moved away from 1 beforehand, or the check for 1 after the release would
    // pass without any reset.
    ASSERT_NE(clockPulse, 1.0f);
    pass(false);
    EXPECT_EQ(screenState, SCREEN_TITLE);
    EXPECT_EQ(gameOverFlag, 0);
    EXPECT_EQ(playerIndex, 1);
    EXPECT_EQ(entities[1].crew, 100);
    EXPECT_EQ(clockPulse, 1.0f) << "the new game is reset right after the release frame";
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);
}

TEST_F(FlowTest, ZHeldWhenTheShipSinksConfirmsAfterOneFrame)
{
    reachFirstPlay();
    passes(5, false);
    // A crew of 0 is the other way to end a game besides G.
    entities[playerIndex].crew = 0;
    headless::clearSoundLog();
    pass(true);  // the play pass that sees the crew gone
    EXPECT_EQ(screenState, SCREEN_GAME_OVER);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
    pass(true);  // the first game-over frame
    // Z never came up in between. Game over therefore looks at whether the key is down, not for a
    // fresh press, and confirms on its first frame.
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);
    passes(3, true);
    EXPECT_EQ(screenState, SCREEN_GAME_OVER);
    pass(false);
    EXPECT_EQ(screenState, SCREEN_TITLE);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);
}

TEST_F(FlowTest, LaterGamesGoFromTheFadeStraightToPlay)
{
    reachFirstPlay();
    playToTitle();
    for (int game = 2; game <= 3; ++game) {
        SCOPED_TRACE(game);
        EXPECT_EQ(instructionsShown, 1);
        confirmTitle();
        // One pass short of the full fade, so the next pass alone must make the switch and skip
        // the instructions.
        passes(TITLE_FADE_FRAMES - 1, false);
        EXPECT_EQ(screenState, SCREEN_TITLE);
        pass(false);
        EXPECT_EQ(screenState, SCREEN_PLAYING);
        EXPECT_EQ(gameOverFlag, 0);
        playToTitle();
    }
}

TEST_F(FlowTest, RestartShowsTheInstructionsAgain)
{
    reachFirstPlay();
    playToTitle();
    restartFlow();
    // This is where restartFlow differs from resetGame, which keeps the flag at 1.
    EXPECT_EQ(instructionsShown, 0);
    confirmTitle();
    fadeOut();
    EXPECT_EQ(screenState, SCREEN_INSTRUCTIONS);
}

TEST_F(FlowTest, ResetGameStartsAFreshWorld)
{
    reachFirstPlay();
    // Lets play change the world first, so that the checks for no enemies and fresh values after
    // the reset have something to undo.
    passes(30, false);
    titleFade = 0.5f;
    instructionsHold = 0.25f;
    // A slot far above those filled early in a game shows that the reset clears beyond the first
    // few.
    entities[200].inUse = 1;
    int* counters[] = {&shownScore, &pendingScore, &heavyShotsFired, &lightShotsFired, &heavyHits, &lightHits};
    // The value 7 only has to differ from 0, so that a counter the reset forgets stands out.
    for (int* counter : counters) *counter = 7;
    worldCamera.rotation = 12.0f;
    worldCamera.zoom = 3.0f;
    resetGame();
    for (const int* counter : counters) EXPECT_EQ(*counter, 0);
    EXPECT_EQ(worldCamera.rotation, 0.0f);
    EXPECT_EQ(worldCamera.zoom, 1.0f);
    EXPECT_EQ(screenState, SCREEN_TITLE);
    EXPECT_EQ(gameOverFlag, 0);
    EXPECT_EQ(titleFade, 1.0f);
    EXPECT_EQ(instructionsHold, 1.0f);
    EXPECT_EQ(instructionsShown, 1) << "a new game does not bring the instructions back";
    EXPECT_EQ(entities[200].inUse, 0);
    EXPECT_EQ(enemyShips(), 0);
    EXPECT_EQ(playerIndex, 1);
}

}  // namespace
