/*
 * Checks how floating candy becomes score. collectCandy takes the pieces near the player's ship,
 * sets them vanishing, plays a sound for each and adds 5 apiece to pendingScore.
 * updateScoreCounter then moves pendingScore into shownScore one step per call and copies the
 * result into the ship's candy field. The tests call both directly on a pool they fill themselves.
 */
#include "pool_records.h"
#include "sim/candy.h"

namespace {

constexpr int CANDY = 30;

class CandyTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        resetPool();
        playerIndex = 1;
        placeShip(1, 700.0f, 400.0f, 100);
        pendingScore = 0;
        shownScore = 0;
    }
};

// Positions are cut to whole numbers before measuring, and the squared distance must be below 900:
// 670.1 becomes 670, which is 30 away, so that piece stays although it is really 29.9 away.
struct PickupCase {
    const char* name;
    float x, y, z;
    int state;
    bool collected;
};

// The player's ship is at x 700, z 400.
const PickupCase PICKUP_CASES[] = {
    {"729.9 counts as 729: 29 away", 729.9f, 0.0f, 400.0f, STATE_FLOATING, true},
    {"730: 30 away", 730.0f, 0.0f, 400.0f, STATE_FLOATING, false},
    {"18 and 21 away: 765 squared", 718.0f, 0.0f, 421.0f, STATE_FLOATING, true},
    {"18 and 24 away: 900 squared", 718.0f, 0.0f, 424.0f, STATE_FLOATING, false},
    {"670.1 counts as 670: 30 away", 670.1f, 0.0f, 400.0f, STATE_FLOATING, false},
    {"height is ignored", 700.0f, 250.0f, 400.0f, STATE_FLOATING, true},
    {"still dropping", 700.0f, 0.0f, 400.0f, STATE_DROPPING, false},
    {"already vanishing", 700.0f, 0.0f, 400.0f, STATE_VANISHING, false},
    {"flying debris", 700.0f, 0.0f, 400.0f, STATE_FLYING, false},
};

TEST_F(CandyTest, FloatingCandyWithin30OfThePlayerIsCollected)
{
    for (const PickupCase& c : PICKUP_CASES) {
        SCOPED_TRACE(c.name);
        pendingScore = 0;
        // Plays are counted from the log, so plays left from the case before would be added to
        // this one.
        headless::clearSoundLog();
        Entity& candy = placeLoot(CANDY, c.x, c.y, c.z, c.state);

        collectCandy();

        EXPECT_EQ(pendingScore, c.collected ? 5 : 0);
        EXPECT_EQ(candy.state, c.collected ? STATE_VANISHING : c.state);
        EXPECT_EQ(playsOf(SOUND_001_CANDY), c.collected ? 1 : 0);
        EXPECT_EQ(candy.inUse, 1);  // it rises and fades by itself
        resetEntity(CANDY);
    }
}

TEST_F(CandyTest, EveryPieceInReachIsTakenInOneFrameAndRollsInOnePointPerFrame)
{
    // x runs 690 to 705 at z 410, so the farthest piece is 10 and 10 away, 200 squared.
    for (int i = 0; i < 4; ++i) placeLoot(CANDY + i, 690.0f + 5.0f * i, 3.0f, 410.0f, STATE_FLOATING);
    placeLoot(CANDY + 4, 760.0f, 0.0f, 400.0f, STATE_FLOATING);  // out of reach

    collectCandy();

    EXPECT_EQ(pendingScore, 20);
    EXPECT_EQ(playsOf(SOUND_001_CANDY), 4);
    EXPECT_EQ(entities[CANDY + 4].state, STATE_FLOATING);

    for (int frame = 1; frame <= 20; ++frame) {
        updateScoreCounter();
        EXPECT_EQ(shownScore, frame);
        EXPECT_EQ(entities[1].candy, frame);
    }
    EXPECT_EQ(pendingScore, 0);
    updateScoreCounter();
    EXPECT_EQ(shownScore, 20);
}

struct StepCase {
    int pending;
    int step;
};

// The pairs sit on both sides of each threshold: 50 pending still moves 1 point, 51 moves 2.
const StepCase STEP_CASES[] = {
    {1, 1},    {50, 1},    {51, 2},    {100, 2},   {101, 4},   {250, 4},   {251, 12},  {500, 12},  {501, 16},
    {999, 16}, {1000, 24}, {1999, 24}, {2000, 32}, {3999, 32}, {4000, 48}, {6999, 48}, {7000, 64}, {123456, 64},
};

TEST_F(CandyTest, ScoreRollsByTheStepForThePendingAmount)
{
    for (const StepCase& c : STEP_CASES) {
        SCOPED_TRACE(c.pending);
        pendingScore = c.pending;
        shownScore = 1000;
        updateScoreCounter();
        EXPECT_EQ(shownScore, 1000 + c.step);
        EXPECT_EQ(pendingScore, c.pending - c.step);
    }
}

TEST_F(CandyTest, ThreeHundredPendingRollsIn12Then4Then2Then1)
{
    struct Checkpoint {
        int frame;
        int pending;
    };
    // 252 is still above 250, so frame 5 takes a fifth 12 and leaves 240. Then 35 frames of 4
    // reach 100, 25 frames of 2 reach 50, and 50 frames of 1 reach 0 at frame 115.
    const Checkpoint checkpoints[] = {
        {1, 288}, {2, 276}, {3, 264}, {4, 252}, {5, 240}, {6, 236}, {40, 100},
        {41, 98}, {65, 50}, {66, 49}, {114, 1}, {115, 0}, {116, 0},
    };
    pendingScore = 300;
    int frame = 0;
    for (const Checkpoint& c : checkpoints) {
        // The frame count carries on between checkpoints, so they must be listed in rising order.
        while (frame < c.frame) {
            updateScoreCounter();
            ++frame;
            ASSERT_EQ(shownScore + pendingScore, 300) << "frame " << frame;
        }
        EXPECT_EQ(pendingScore, c.pending) << "frame " << frame;
    }
    EXPECT_EQ(shownScore, 300);
    EXPECT_EQ(entities[1].candy, 300);
}

struct ClampCase {
    const char* name;
    int shown;
    int pending;
    int expectShown;
};

// 64000 pending steps by 64, which would pass the top and is cut to 99999999. The -5 case has
// nothing pending, so the clamp must work without a step.
const ClampCase CLAMP_CASES[] = {
    {"never above 99999999", 99999998, 64000, 99999999},
    {"at the top already", 99999999, 3, 99999999},
    {"never below 0", -5, 0, 0},
};

TEST_F(CandyTest, ShownScoreStaysWithinItsRange)
{
    for (const ClampCase& c : CLAMP_CASES) {
        SCOPED_TRACE(c.name);
        shownScore = c.shown;
        pendingScore = c.pending;
        updateScoreCounter();
        EXPECT_EQ(shownScore, c.expectShown);
        EXPECT_EQ(entities[1].candy, c.expectShown);
    }
}

}  // namespace
