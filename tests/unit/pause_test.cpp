// Pause and mute on the headless backend, frame by frame. A game is played from a script of held
// keys; the same script with pauses or mute presses put in must play the same game, judged by the
// replays' hash of the whole state after every frame.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/assets.h"
#include "core/clocks.h"
#include "game_fixture.h"
#include "render/panels.h"
#include "render/pause_line.h"
#include "render/scroll.h"
#include "shell/flow.h"
#include "shell/pause.h"
#include "sim/cannon.h"
#include "state_hash.h"
#include "world/entity.h"

namespace {

constexpr int TITLE_FADE_FRAMES = 41;
constexpr int INSTRUCTIONS_HOLD_FRAMES = 25;

// The keys a script can hold, one bit each.
constexpr int SCRIPT_KEYS[] = {KEY_Z, KEY_X, KEY_G, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_P, KEY_M, KEY_ENTER};
constexpr int SCRIPT_KEY_COUNT = sizeof SCRIPT_KEYS / sizeof SCRIPT_KEYS[0];

unsigned keyBit(int key)
{
    for (int i = 0; i < SCRIPT_KEY_COUNT; ++i) {
        if (SCRIPT_KEYS[i] == key) return 1u << i;
    }
    return 0;
}

unsigned keyMask(std::initializer_list<int> keys)
{
    unsigned mask = 0;
    for (int key : keys) mask |= keyBit(key);
    return mask;
}

void holdMask(unsigned mask)
{
    for (int i = 0; i < SCRIPT_KEY_COUNT; ++i) headless::setKeyDown(SCRIPT_KEYS[i], (mask & (1u << i)) != 0);
}

struct Span {
    int frames;
    std::initializer_list<int> keys;
};

// A whole first game: the title, its fade, the instructions and their hold, play with sailing and
// both shots while the enemies come and fire, G, the game-over screen and back to the title.
std::vector<unsigned> gameScript()
{
    const Span spans[] = {
        {6, {}},
        {3, {KEY_Z}},
        {50, {}},
        {3, {KEY_Z}},
        {40, {}},
        {40, {KEY_LEFT}},
        {3, {KEY_Z}},
        {30, {KEY_DOWN}},
        {3, {KEY_X}},
        {120, {}},
        {3, {KEY_Z}},
        {200, {KEY_UP, KEY_RIGHT}},
        {3, {KEY_X, KEY_RIGHT}},
        {250, {}},
        {3, {KEY_G}},
        {30, {}},
        {3, {KEY_Z}},
        {30, {}},
    };
    std::vector<unsigned> script;
    for (const Span& span : spans) script.insert(script.end(), span.frames, keyMask(span.keys));
    return script;
}

struct PauseAt {
    int frame;   // the game's frame the pause comes before
    int length;  // paused frames, at least 2: P goes down on the first and again on the last
};

// The script with the pauses put in: while paused the keys of the frame before stay held, so that
// the game meets no new key when it goes on. gameFrame[i] is the game's frame played on frame i, or
// -1 for a paused one.
struct PausedScript {
    std::vector<unsigned> keys;
    std::vector<int> gameFrame;
};

PausedScript withPauses(const std::vector<unsigned>& script, std::initializer_list<PauseAt> pauses)
{
    PausedScript out;
    const unsigned p = keyBit(KEY_P);
    auto pause = pauses.begin();
    for (int frame = 0; frame < static_cast<int>(script.size()); ++frame) {
        if (pause != pauses.end() && pause->frame == frame) {
            const unsigned held = script[frame - 1];
            for (int i = 0; i < pause->length; ++i) {
                out.keys.push_back(i == 0 ? held | p : held);
                out.gameFrame.push_back(-1);
            }
            out.keys.push_back(script[frame] | p);  // P again: this frame goes on
            out.gameFrame.push_back(frame);
            ++pause;
            continue;
        }
        out.keys.push_back(script[frame]);
        out.gameFrame.push_back(frame);
    }
    return out;
}

struct FrameRecord {
    std::uint32_t frameHash;  // the whole frame, logs included
    std::uint32_t stateHash;  // the state alone
    int drawCalls;
    std::uint32_t drawHash;
    std::uint32_t drawHashButLastTwo;
    int sounds;
    int randomDraws;
    float clockPulse;
    int shotsFired;
};

class PauseTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startRun();
    }

    // The same start for every run: the desert scroll, the sparkles, the pictures of ships no longer
    // afloat and the fields a slot reset leaves alone all outlive a game.
    void startRun()
    {
        for (const Texture2D& texture : shipTextures) UpdateTexture(texture, hullImage.data);
        std::memset(entities, 0, sizeof entities);
        headless::releaseAllKeys();
        SetRandomSeed(12345);
        backdropScroll = 0;
        backdropScrollPhase = 0;
        for (float& spin : sparkleSpin) spin = 0.0f;
        restartFlow();
        randomControl::clearLog();
        headless::clearSoundLog();
    }

    std::vector<FrameRecord> play(const std::vector<unsigned>& keys)
    {
        std::vector<FrameRecord> records;
        for (unsigned mask : keys) {
            holdMask(mask);
            stepFlow();
            FrameRecord record{};
            record.stateHash = hashGameState();
            record.drawCalls = headless::drawCallCount();
            record.drawHash = hashDrawCalls(record.drawCalls);
            record.drawHashButLastTwo = hashDrawCalls(record.drawCalls - 2);
            record.sounds = headless::soundCallCount();
            record.randomDraws = randomControl::drawCount();
            record.clockPulse = clockPulse;
            record.shotsFired = heavyShotsFired + lightShotsFired;
            record.frameHash = hashFrameState().whole;  // clears the sound and random logs
            records.push_back(record);
        }
        return records;
    }

    // From the title to the first pass of play.
    void reachPlay()
    {
        stepWith({KEY_Z}, 2);
        stepWith({}, 1 + TITLE_FADE_FRAMES);
        stepWith({KEY_Z}, 2);
        stepWith({}, 1 + INSTRUCTIONS_HOLD_FRAMES);
        ASSERT_EQ(screenState, SCREEN_PLAYING);
    }

    void stepWith(std::initializer_list<int> keys, int frames)
    {
        holdMask(keyMask(keys));
        stepFlowFrames(frames);
    }

    void tapPause(std::initializer_list<int> alsoHeld)
    {
        std::vector<int> keys(alsoHeld);
        keys.push_back(KEY_P);
        holdMask(0);
        for (int key : keys) headless::setKeyDown(key, true);
        stepFlow();
        headless::setKeyDown(KEY_P, false);
    }
};

// Pauses on every screen and phase: the title wait, the fade, the instructions, their hold, play
// (with shots and enemies about, once with Z held through the pause), the game-over wait and the
// next title.
TEST_F(PauseTest, PausedGameStandsStillAndGoesOnExactlyWhereItStopped)
{
    const std::vector<unsigned> script = gameScript();
    const std::vector<FrameRecord> plain = play(script);
    ASSERT_EQ(screenState, SCREEN_TITLE) << "the script plays a whole game";
    ASSERT_GE(plain[750].shotsFired, 4) << "the script fires";

    const PausedScript paused = withPauses(
        script, {{3, 30}, {25, 7}, {55, 12}, {80, 5}, {143, 4}, {200, 61}, {420, 2}, {700, 45}, {770, 9}, {800, 3}});
    startRun();
    const std::vector<FrameRecord> run = play(paused.keys);
    ASSERT_EQ(run.size(), paused.keys.size());

    int lastGameFrame = -1;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const int frame = paused.gameFrame[i];
        if (frame >= 0) {
            ASSERT_EQ(run[i].frameHash, plain[frame].frameHash) << "frame " << i << " should play game frame " << frame;
            lastGameFrame = frame;
            continue;
        }
        const FrameRecord& before = plain[lastGameFrame];
        ASSERT_EQ(run[i].stateHash, before.stateHash) << "paused frame " << i << " changed the state";
        ASSERT_EQ(run[i].sounds, 0) << "paused frame " << i;
        ASSERT_EQ(run[i].randomDraws, 0) << "paused frame " << i;
        ASSERT_FLOAT_EQ(run[i].clockPulse, before.clockPulse);
        // The picture as it was, then the band and the word.
        ASSERT_EQ(run[i].drawCalls, before.drawCalls + 2) << "paused frame " << i;
        ASSERT_EQ(run[i].drawHashButLastTwo, before.drawHash) << "paused frame " << i;
    }
}

TEST_F(PauseTest, PausedFrameDrawsThePauseLineLast)
{
    reachPlay();
    tapPause({});
    ASSERT_TRUE(gamePaused);
    const int count = headless::drawCallCount();
    ASSERT_GE(count, 2);
    const DrawCall& band = headless::drawCall(count - 2);
    const DrawCall& word = headless::drawCall(count - 1);
    EXPECT_EQ(band.kind, DRAW_RECTANGLE);
    EXPECT_FLOAT_EQ(band.dest.width, 1200.0f);
    EXPECT_LT(band.tint.a, 255) << "the picture shows through the band";
    EXPECT_EQ(word.kind, DRAW_TEXT);
    EXPECT_STREQ(word.text, PAUSE_TEXT);
    EXPECT_GE(word.dest.y, band.dest.y);
    EXPECT_LE(word.dest.y + word.fontSize, band.dest.y + band.dest.height) << "the word lies inside the band";
}

// M only changes what is heard: the same script with M pressed now and then plays the same game.
TEST_F(PauseTest, MuteChangesNothingButTheMasterVolume)
{
    const std::vector<unsigned> script = gameScript();
    const std::vector<FrameRecord> plain = play(script);
    std::vector<unsigned> muted = script;
    const unsigned m = keyBit(KEY_M);
    const int presses[] = {2, 150, 300, 301, 302, 640, 780};  // 300 to 302: one press held 3 frames
    for (int frame : presses) muted[frame] |= m;

    startRun();
    float expectedVolume = 1.0f;
    for (std::size_t i = 0; i < muted.size(); ++i) {
        const bool pressed = (muted[i] & m) != 0 && (i == 0 || (muted[i - 1] & m) == 0);
        if (pressed) expectedVolume = 1.0f - expectedVolume;
        const std::vector<FrameRecord> one = play({muted[i]});
        ASSERT_EQ(one[0].frameHash, plain[i].frameHash) << "frame " << i;
        ASSERT_FLOAT_EQ(headless::masterVolume(), expectedVolume) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(expectedVolume, 0.0f) << "the presses above leave the game muted";
}

TEST_F(PauseTest, MasterVolumeFollowsPauseAndMute)
{
    struct Step {
        int key;       // pressed (down one frame, then up one frame)
        float volume;  // after it
    };
    const Step steps[] = {
        {KEY_M, 0.0f},  // muted
        {KEY_P, 0.0f},  // paused and muted
        {KEY_M, 0.0f},  // unmuted, still paused
        {KEY_P, 1.0f},  // going on: heard
        {KEY_P, 0.0f},  // paused: a sound already playing is not heard either
        {KEY_P, 1.0f},
    };
    reachPlay();
    for (const Step& step : steps) {
        stepWith({step.key}, 1);
        stepWith({}, 1);
        EXPECT_FLOAT_EQ(headless::masterVolume(), step.volume) << "after key " << step.key;
    }
    setMuted(true);
    EXPECT_FLOAT_EQ(headless::masterVolume(), 0.0f) << "--mute starts muted";
}

int heavyShots() { return heavyShotsFired; }
int lightShots() { return lightShotsFired; }
int gameOver() { return gameOverFlag; }
int headingDown() { return entities[playerIndex].headingDown; }
int shipX() { return static_cast<int>(entities[playerIndex].posX * 100.0f); }

// A key that goes down while the game is paused is kept from the game until it is released, so it
// is no press when the game goes on; the game sees the next real press.
TEST_F(PauseTest, KeyPressedWhilePausedIsNoPressWhenTheGameGoesOn)
{
    struct Case {
        int key;
        int (*observe)();
        bool heldBeforePause;  // held since before the pause, released and pressed again in it
    };
    const Case cases[] = {
        {KEY_Z, heavyShots, false},     {KEY_X, lightShots, false}, {KEY_G, gameOver, false},
        {KEY_DOWN, headingDown, false}, {KEY_LEFT, shipX, false},   {KEY_Z, heavyShots, true},
        {KEY_X, lightShots, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.heldBeforePause ? ", held before" : ""));
        startRun();
        reachPlay();
        stepWith({}, 70);  // two shots loaded again
        if (c.heldBeforePause) stepWith({c.key}, 3);
        const int before = c.observe();
        tapPause(c.heldBeforePause ? std::initializer_list<int>{c.key} : std::initializer_list<int>{});
        ASSERT_TRUE(gamePaused);
        stepWith({}, 3);
        stepWith({c.key}, 3);
        tapPause({c.key});  // goes on with the key held
        ASSERT_FALSE(gamePaused);
        stepWith({c.key}, 20);
        EXPECT_EQ(c.observe(), before) << "the key pressed while paused reached the game";
        stepWith({}, 2);
        stepWith({c.key}, 3);
        EXPECT_NE(c.observe(), before) << "the next real press must count";
    }
}

TEST_F(PauseTest, KeyHeldThroughThePauseStaysHeld)
{
    reachPlay();
    stepWith({KEY_LEFT}, 10);
    const float x = entities[playerIndex].posX;
    tapPause({KEY_LEFT});
    stepWith({KEY_LEFT}, 10);
    EXPECT_FLOAT_EQ(entities[playerIndex].posX, x) << "no move while paused";
    tapPause({KEY_LEFT});
    EXPECT_LT(entities[playerIndex].posX, x) << "sails on in the frame the game goes on";
}

// On the game-over screen Z (or Enter) pressed in a pause and held as the game goes on confirms
// nothing; released and pressed again, it does.
TEST_F(PauseTest, ConfirmPressedWhilePausedDoesNotConfirmTheGameOver)
{
    for (int key : {KEY_Z, KEY_ENTER}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        startRun();
        reachPlay();
        stepWith({KEY_G}, 1);
        stepWith({}, 5);
        ASSERT_EQ(screenState, SCREEN_GAME_OVER);
        tapPause({});
        stepWith({key}, 3);
        tapPause({key});
        headless::clearSoundLog();
        stepWith({key}, 10);
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 0);
        stepWith({}, 2);
        stepWith({key}, 1);
        EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1);
        stepWith({}, 1);
        EXPECT_EQ(screenState, SCREEN_TITLE);
    }
}

// Enter, which a pad's Start holds, counts as Z on the three panels and pauses play.
TEST_F(PauseTest, EnterConfirmsEveryPanelAndPausesPlay)
{
    requireSounds();
    stepWith({KEY_ENTER}, 2);
    stepWith({}, 1);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 1) << "title";
    stepWith({}, TITLE_FADE_FRAMES);
    ASSERT_EQ(screenState, SCREEN_INSTRUCTIONS);
    stepWith({KEY_ENTER}, 2);
    stepWith({}, 1 + INSTRUCTIONS_HOLD_FRAMES);
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 2) << "instructions";
    ASSERT_EQ(screenState, SCREEN_PLAYING);

    stepWith({KEY_ENTER}, 1);
    EXPECT_TRUE(gamePaused) << "Enter pauses play";
    const float pulse = clockPulse;
    stepWith({}, 5);
    EXPECT_FLOAT_EQ(clockPulse, pulse);
    stepWith({KEY_ENTER}, 1);
    EXPECT_FALSE(gamePaused) << "and Enter goes on";
    EXPECT_NE(clockPulse, pulse);

    stepWith({KEY_G}, 1);
    stepWith({}, 3);
    ASSERT_EQ(screenState, SCREEN_GAME_OVER);
    stepWith({KEY_ENTER}, 1);
    EXPECT_FALSE(gamePaused) << "on a panel Enter confirms, it does not pause";
    EXPECT_EQ(playsOf(SOUND_002_CONFIRM), 3) << "game over";
    stepWith({}, 1);
    EXPECT_EQ(screenState, SCREEN_TITLE);
}

TEST_F(PauseTest, PauseKeyHeldTogglesOnce)
{
    stepWith({KEY_P}, 30);
    EXPECT_TRUE(gamePaused);
    stepWith({}, 1);
    stepWith({KEY_P}, 30);
    EXPECT_FALSE(gamePaused);
}

TEST_F(PauseTest, ClosingThePausedWindowEnds)
{
    tapPause({});
    ASSERT_TRUE(gamePaused);
    EXPECT_EXIT(
        {
            headless::requestClose(true);
            stepFlow();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
