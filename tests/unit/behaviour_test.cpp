/*
 * Steps hand-placed pool records through updateEntities and checks, frame by frame, how they move,
 * change state, spawn puffs and free their slots. A test sets the fields it cares about on a
 * record in a chosen slot, then counts frames until the expected change. Slot numbers matter: new
 * puffs take low slots, and whether they are stepped in the pass that made them depends on which
 * side of their source they lie. Queued random values are used up in the order the code draws
 * them, so an added or moved draw shifts the values after it. Tests that loop over cases clear
 * what could disturb the next one.
 */
#include <cmath>
#include <vector>

#include "core/clocks.h"
#include "sim/behaviour.h"
#include "sim_fixture.h"

namespace {

class BehaviourTest : public SimFixture {};

// Gravity takes 0.1 off velY before the move, so the heavy shot's height after n frames is 20 + 5n
// - 0.05n(n + 1): 4.7 after frame 102 and -0.6 after frame 103, where it lands. The light one is
// at 1.2 after frame 47 and -1.6 after frame 48.
TEST_F(BehaviourTest, ShotLeavingAShipAtHeightZeroFliesItsArcAndLandsOnItsFrame)
{
    struct Case {
        const char* name;
        float launchVelY;
        int landingFrame;
    };
    const Case cases[] = {{"heavy", 5.0f, 103}, {"light", 2.0f, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& shot = placeRecord(300, STATE_FLYING);
        shot.posX = 600.0f;
        shot.posY = 20.0f;  // a cannon sits 20 above its ship
        shot.posZ = 100.0f;
        shot.velX = 0.5f;
        shot.velY = c.launchVelY;
        shot.velZ = 1.5f;
        shot.depthScale = 2.0f;
        shot.hasGravity = 1;
        shot.spin = 3.0f;
        for (int frame = 1; frame < c.landingFrame; ++frame) {
            updateEntities();
            ASSERT_EQ(shot.inUse, 1) << "landed early, on frame " << frame;
            if (frame == 10) {
                // Positions move in steps of 0.5 and 3, which floats hold exactly, so they are
                // compared exactly; the 0.1 steps of gravity round, so velY gets a tolerance.
                EXPECT_EQ(shot.posX, 605.0f);
                EXPECT_EQ(shot.posZ, 130.0f) << "depth moves by velZ x depthScale";
                EXPECT_EQ(shot.rotation, 30.0f);
                EXPECT_NEAR(shot.velY, c.launchVelY - 1.0f, 1e-5f);
            }
        }
        EXPECT_GT(shot.posY, -0.1f);
        updateEntities();
        EXPECT_EQ(shot.inUse, 0) << "should land on frame " << c.landingFrame;
    }
}

// The record starts at height 0 without gravity, so one step puts it exactly at velY. Two
// neighbouring floats then pin the comparison as strictly below -0.1.
TEST_F(BehaviourTest, LandsOnlyBelowMinusPointOne)
{
    struct Case {
        const char* name;
        float velY;
        bool landsOnFirstFrame;
    };
    const Case cases[] = {
        {"exactly -0.1 keeps flying", -0.1f, false},
        {"the next float below lands", std::nextafter(-0.1f, -1.0f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& e = placeRecord(10, STATE_FLYING);
        e.velY = c.velY;
        updateEntities();
        EXPECT_EQ(e.inUse == 0, c.landsOnFirstFrame);
        // The first case leaves its object flying, so the slot is cleared before it is used again.
        resetEntity(10);
    }
}

TEST_F(BehaviourTest, LandingSoundIsChosenByLifetimeAndFadesWithDepth)
{
    // A fatal failure inside requireSounds would only leave that function; this wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(requireSounds());
    struct Case {
        const char* name;
        int lifetime;
        float posZ;
        SoundId sound;
        SoundId otherSound;
        float volume;
    };
    // Lifetimes 665 and 667 on either side of 666 show that the crew sound hangs on that exact
    // value, not on a threshold. Since 666 still matches after a step, flying does not count the
    // lifetime down before the landing is handled.
    const Case cases[] = {
        {"crew figure", 666, 100.0f, SOUND_010_CREW_LANDING, SOUND_009_LANDING, 0.35f},
        {"lifetime 665", 665, 100.0f, SOUND_009_LANDING, SOUND_010_CREW_LANDING, 0.6f},
        {"lifetime 667", 667, 100.0f, SOUND_009_LANDING, SOUND_010_CREW_LANDING, 0.6f},
        {"nearer than depth 0 is capped", 1000, -100.0f, SOUND_009_LANDING, SOUND_010_CREW_LANDING, 0.75f},
        {"far crew figure is silent", 666, 380.0f, SOUND_010_CREW_LANDING, SOUND_009_LANDING, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::clearSoundLog();
        Entity& e = placeRecord(10, STATE_FLYING);
        e.lifetime = c.lifetime;
        e.posZ = c.posZ;
        e.velY = -1.0f;
        randomControl::queueValue(150);  // the pitch draw comes first
        updateEntities();
        SoundCall played{};
        EXPECT_EQ(playsOf(c.sound, &played), 1);
        EXPECT_EQ(playsOf(c.otherSound), 0);
        EXPECT_FLOAT_EQ(played.volume, c.volume);
        EXPECT_FLOAT_EQ(played.pitch, 0.95f);
        // Clears the whole pool, because a landing leaves puffs in other slots.
        resetPool();
    }
}

// The object sits in slot 50, so its puffs land in slots 1 to 5, which this pass has already gone
// by. They can therefore be checked with their birth values, before any step of their own.
TEST_F(BehaviourTest, LandingSplashesFivePuffsAtTheLandingPointAndFreesTheObject)
{
    Entity& e = placeRecord(50, STATE_FLYING);
    e.posX = 300.5f;
    e.posY = 12.0f;
    e.posZ = 120.7f;
    e.velY = -13.0f;
    // pitch, then per puff: x offset, the allocation's lifetime, scaleMax
    const int values[] = {0, 0, 601, 0, 1999, 602, 15000, 5500, 603, 30000, 9999, 604, 45000, 10000, 605, 60000};
    randomControl::queueValues(values, 16);
    updateEntities();

    EXPECT_EQ(e.inUse, 0);
    // The offset is the draw divided by 1000, added before the sum is cut to a whole number: 300.5
    // + 1.999 gives 302, and 300.5 + 5.5 gives 306.
    const int expectedX[] = {300, 302, 306, 310, 310};
    // 0.45 plus the draw divided by 100000, so 15000 gives 0.6 and 60000 gives 1.05.
    const float expectedScaleMax[] = {0.45f, 0.6f, 0.75f, 0.9f, 1.05f};
    for (int puff = 0; puff < 5; ++puff) {
        SCOPED_TRACE(puff);
        const Entity& p = entities[1 + puff];
        ASSERT_EQ(p.inUse, 1);
        EXPECT_EQ(p.state, STATE_PUFF_GROW);
        EXPECT_EQ(p.texture.id, dustTexture.id);
        EXPECT_EQ(p.posX, static_cast<float>(expectedX[puff]));
        EXPECT_EQ(p.posY, 2.0f) << "a splash starts at height 2 wherever the object was";
        EXPECT_EQ(p.posZ, 120.0f);
        EXPECT_EQ(p.velX, -1.0f);
        EXPECT_EQ(p.velZ, 0.0f);
        EXPECT_EQ(p.lifetime, 601 + puff);
        EXPECT_FLOAT_EQ(p.scaleMax, expectedScaleMax[puff]);
        EXPECT_EQ(p.scale, 0.25f);
        EXPECT_FLOAT_EQ(p.scaleGrow, 0.07f);
        EXPECT_FLOAT_EQ(p.scaleShrink, 0.04f);
    }
    EXPECT_EQ(liveCount(), 5);
    // One pitch and three draws for each of five puffs; a further draw anywhere in the landing
    // would show here.
    EXPECT_EQ(randomControl::drawCount(), 16);
}

// The pass visits slots in rising order. From slot 1, which stays taken during the splash, the
// puffs go to slots 2 to 6 and are still reached, growing from 0.25 to 0.32. From slot 40 they go
// to slots 1 to 5 and wait for the next frame.
TEST_F(BehaviourTest, PuffsBornAboveTheCurrentSlotAreSteppedInTheSamePass)
{
    struct Case {
        const char* name;
        int sourceSlot;
        int firstPuffSlot;
        float scaleAfterPass;
    };
    const Case cases[] = {
        {"above: grown once", 1, 2, 0.32f},
        {"below: first step next frame", 40, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& e = placeRecord(c.sourceSlot, STATE_FLYING);
        e.posX = 100.0f;
        e.velY = -1.0f;
        updateEntities();
        for (int puff = 0; puff < 5; ++puff) {
            EXPECT_EQ(entities[c.firstPuffSlot + puff].state, STATE_PUFF_GROW);
            EXPECT_FLOAT_EQ(entities[c.firstPuffSlot + puff].scale, c.scaleAfterPass);
        }
        resetPool();
    }
}

TEST_F(BehaviourTest, DroppingCandyFloatsOnTheFrameItIsBelowHeightThree)
{
    struct Case {
        const char* name;
        float posY;
        float velY;
        bool gravity;
        int floatingFrame;
    };
    // The heights run 4.5, 3.5, 2.5 in the first case and 5, 4, 3, 2 in the second, where 3 itself
    // does not count. Under gravity velY drops before the move, so 3.2 becomes 3.1 and then 2.9.
    const Case cases[] = {
        {"passes 3 between frames", 5.5f, -1.0f, false, 3},
        {"exactly 3 is not below", 6.0f, -1.0f, false, 4},
        {"under gravity", 3.2f, 0.0f, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& candy = placeRecord(10, STATE_DROPPING);
        candy.posY = c.posY;
        candy.velY = c.velY;
        candy.velX = 1.0f;
        candy.velZ = 0.5f;
        candy.depthScale = 2.0f;
        candy.hasGravity = c.gravity ? 1 : 0;
        candy.spin = 4.0f;
        candy.lifetime = 100;
        for (int frame = 1; frame < c.floatingFrame; ++frame) {
            updateEntities();
            ASSERT_EQ(candy.state, STATE_DROPPING) << "frame " << frame;
        }
        updateEntities();
        const float frames = static_cast<float>(c.floatingFrame);
        EXPECT_EQ(candy.state, STATE_FLOATING);
        EXPECT_LT(candy.posY, 3.0f);
        EXPECT_EQ(candy.lifetime, 100 - c.floatingFrame) << "the loot countdown runs while falling";
        EXPECT_EQ(candy.posX, frames);
        EXPECT_EQ(candy.posZ, frames);
        // Spin turns the candy only while gravity is on; without it the spin of 4 has no effect.
        EXPECT_EQ(candy.rotation, c.gravity ? 4.0f * frames : 0.0f);
        resetEntity(10);
    }
}

// The height is set anew from 0.5 sin(rotation + clockBob), not added to. The rotation thus serves
// as the phase, and candies with different rotations bob out of step.
TEST_F(BehaviourTest, FloatingCandyBobsByTheSineOfItsPhaseAndVanishesWhenItsTimeIsUp)
{
    clockBob = 1.0f;
    Entity& candy = placeRecord(10, STATE_FLOATING);
    candy.rotation = 30.0f;
    candy.lifetime = 2;
    updateEntities();
    EXPECT_NEAR(candy.posY, -0.2020188f, 1e-5f) << "0.5 sin(31), in radians";
    EXPECT_EQ(candy.state, STATE_FLOATING);
    EXPECT_EQ(candy.lifetime, 1);
    updateEntities();
    EXPECT_EQ(candy.state, STATE_VANISHING);
    EXPECT_EQ(candy.lifetime, 0);
    EXPECT_EQ(candy.rotation, 30.0f) << "floating does not turn the candy";
}

// Each frame lifts the candy by 1 and turns it by 2. The alpha is read after frame 50, while the
// record is still live, since the next step frees it.
TEST_F(BehaviourTest, VanishingCandyRisesTurnsAndIsFreedOnThe51stFrame)
{
    Entity& candy = placeRecord(10, STATE_VANISHING);
    for (int frame = 1; frame <= 50; ++frame) {
        updateEntities();
        ASSERT_EQ(candy.inUse, 1) << "freed on frame " << frame;
    }
    EXPECT_EQ(candy.posY, 50.0f);
    EXPECT_EQ(candy.rotation, 100.0f);
    EXPECT_GT(candy.alpha, 0.0f);
    updateEntities();
    EXPECT_EQ(candy.inUse, 0);
}

TEST_F(BehaviourTest, PuffDriftsAndTurnsToShrinkingOnceItReachesItsLimit)
{
    Entity& puff = placeRecord(10, STATE_PUFF_GROW);
    puff.posX = 100.0f;
    puff.posY = 10.0f;
    puff.posZ = 50.0f;
    puff.velX = -1.0f;
    puff.velY = 1.0f;
    puff.velZ = -0.5f;
    puff.depthScale = 2.0f;
    // Quarter steps are exact in floats, so the second step lands on 0.75 itself and tests that
    // reaching the limit is enough, without rounding deciding it.
    puff.scale = 0.25f;
    puff.scaleGrow = 0.25f;
    puff.scaleMax = 0.75f;
    updateEntities();
    EXPECT_EQ(puff.state, STATE_PUFF_GROW);
    EXPECT_EQ(puff.scale, 0.5f);
    EXPECT_EQ(puff.posX, 99.0f);
    EXPECT_EQ(puff.posY, 11.0f);
    EXPECT_EQ(puff.posZ, 49.0f);
    updateEntities();
    EXPECT_EQ(puff.state, STATE_PUFF_FADE) << "reaching scaleMax exactly is enough";
    EXPECT_EQ(puff.scale, 0.75f);
}

TEST_F(BehaviourTest, ShrinkingPuffEndsAtTheSizeOrTheFadeLimitWhicheverComesFirst)
{
    struct Case {
        const char* name;
        float alpha;
        float scale;
        float scaleShrink;
        int freedOnFrame;
        float alphaTheFrameBefore;
    };
    // Alpha 1 marks dust, which does not fade; below that each frame takes 0.01 off. Smoke at
    // 0.075 passes 0.065 and 0.055 and is freed at 0.045. The last case is freed by size instead,
    // going 0.115, 0.105, 0.095 while its alpha is still high.
    const Case cases[] = {
        {"opaque dust only shrinks", 1.0f, 0.5f, 0.125f, 4, 1.0f},
        {"smoke fades out", 0.075f, 1.0f, 0.01f, 3, 0.055f},
        {"smoke shrinks away first", 0.9f, 0.125f, 0.01f, 3, 0.88f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& puff = placeRecord(10, STATE_PUFF_FADE);
        puff.alpha = c.alpha;
        puff.scale = c.scale;
        puff.scaleShrink = c.scaleShrink;
        puff.velX = -1.0f;
        for (int frame = 1; frame < c.freedOnFrame; ++frame) {
            updateEntities();
            ASSERT_EQ(puff.inUse, 1) << "freed on frame " << frame;
        }
        EXPECT_NEAR(puff.alpha, c.alphaTheFrameBefore, 1e-6f);
        EXPECT_EQ(puff.posX, -static_cast<float>(c.freedOnFrame - 1));
        updateEntities();
        EXPECT_EQ(puff.inUse, 0);
    }
}

// Puts a ship at a known place with no crew, so it leaves no wake and the puffs a test counts come
// from the sinking alone. The reference points into the pool, so it follows the slot if the ship
// is freed.
Entity& placeSinkingShip(int slot)
{
    Entity& ship = entities[slot];
    resetEntity(slot);
    ship.inUse = 1;
    ship.state = STATE_SINKING;
    ship.shipSprite = 3;
    ship.posX = 500.0f;
    ship.posZ = 200.0f;
    return ship;
}

// Progress grows by 0.25 a frame, exact in floats, and stands at 50 after 200 frames; the ship is
// freed once it is above that. Over the same time it drifts 200 x 0.35 = 70 to the left and tilts
// by 200 x 0.05 = 10.
TEST_F(BehaviourTest, SinkingShipDriftsTiltsAndIsFreedOnIts201stFrame)
{
    Entity& ship = placeSinkingShip(900);
    for (int frame = 1; frame <= 200; ++frame) {
        updateEntities();
        ASSERT_EQ(ship.inUse, 1) << "freed on frame " << frame;
    }
    EXPECT_EQ(ship.sinkProgress, 50.0f) << "50 exactly is not enough";
    EXPECT_NEAR(ship.posX, 430.0f, 0.01f);
    EXPECT_NEAR(ship.rotation, -10.0f, 0.01f);
    updateEntities();
    EXPECT_EQ(ship.inUse, 0);
}

// The ship moves before it throws its puffs, hence 499.65 rather than 500 in the sums below. From
// slot 900 the puffs go to slots 1 to 4, already passed, so they keep their birth values.
TEST_F(BehaviourTest, SinkingFrameThrowsThreeDustPuffsThenSmokeFromARandomCannon)
{
    placeSinkingShip(900);
    // three dust puffs: x, depth, birth scale, lifetime, scaleMax; the cannon; smoke: x, height,
    // velX, lifetime, scaleMax
    const int values[] = {55,   10000, 40000, 701,   0, 0,     0,     0,     702, 60000, 20,
                          5000, 20000, 703,   30000, 3, 40000, 10000, 20000, 704, 40000};
    randomControl::queueValues(values, 21);
    updateEntities();

    struct Dust {
        float posX;
        float posZ;
        float scale;
        float scaleMax;
    };
    // The birth scale is 0.65 plus the draw divided by 400000, so 40000 gives 0.75. Positions are
    // cut to whole numbers: 534.65 becomes 534.
    const Dust dust[] = {
        {534.0f, 175.0f, 0.75f, 0.45f},  // 499.65 + 55 - 20; 200 - 15 - 10
        {479.0f, 185.0f, 0.65f, 1.05f},  // 499.65 + 0 - 20; 200 - 15 - 0
        {499.0f, 180.0f, 0.7f, 0.75f},   // 499.65 + 20 - 20; 200 - 15 - 5
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Entity& p = entities[1 + i];
        EXPECT_EQ(p.texture.id, dustTexture.id);
        EXPECT_EQ(p.posX, dust[i].posX);
        EXPECT_EQ(p.posY, 1.0f);
        EXPECT_EQ(p.posZ, dust[i].posZ);
        EXPECT_FLOAT_EQ(p.scale, dust[i].scale);
        EXPECT_FLOAT_EQ(p.scaleMax, dust[i].scaleMax);
        EXPECT_EQ(p.lifetime, 701 + i);
    }
    const Entity& smoke = entities[4];
    EXPECT_EQ(smoke.texture.id, smokeTexture.id);
    EXPECT_EQ(smoke.posX, 506.0f) << "499.65 + 3 x 7 - 14 + 4 - 4";
    EXPECT_EQ(smoke.posY, 25.0f) << "0 + 15 + 10";
    EXPECT_FLOAT_EQ(smoke.velX, -0.7f);
    EXPECT_EQ(smoke.lifetime, 704);
    EXPECT_EQ(liveCount(), 5);
    ASSERT_EQ(randomControl::drawCount(), 21);
    // Draws are numbered from 0, so 15 is the cannon's, after three puffs of five draws each.
    EXPECT_EQ(randomControl::draw(15).min, 0);
    EXPECT_EQ(randomControl::draw(15).max, 3);
}

TEST_F(BehaviourTest, ShakeRocksByTheSineOfTheClockThenDecays)
{
    clockShake = 1.0f;
    struct Case {
        const char* name;
        float shake;
        float rotation;
        float shakeAfter;
    };
    // While shake lasts, rotation is replaced by shake x sin(clockShake), and 0.15 is then taken
    // off. A remainder smaller than that ends at 0, not below, and sets rotation to 0. With no
    // shake, the 20 set below survives.
    const Case cases[] = {
        {"full hit: amplitude before the decrement", 7.5f, 6.3110323f, 7.35f},
        {"last bit runs out", 0.1f, 0.0f, 0.0f},
        {"no shake leaves rotation alone", 0.0f, 20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& ship = placeRecord(10, STATE_FLYING);
        ship.shipSprite = 0;
        ship.rotation = 20.0f;
        ship.shake = c.shake;
        updateEntities();
        EXPECT_NEAR(ship.rotation, c.rotation, 1e-5f);
        EXPECT_NEAR(ship.shake, c.shakeAfter, 1e-6f);
    }
}

// The shake overwrites rotation first and the tilt is taken off afterwards, so the tilt cannot add
// up while the ship rocks. The shake lasts 7.5 / 0.15 = 50 frames; the last one resets rotation to
// 0, leaving one tilt step, and from then on the steps accumulate.
TEST_F(BehaviourTest, ShipSunkByAHitRocksWhileItTiltsThenTiltsFromZero)
{
    clockShake = 1.0f;
    Entity& ship = placeSinkingShip(900);
    ship.shake = 7.5f;
    updateEntities();
    EXPECT_NEAR(ship.rotation, 6.2610323f, 1e-5f) << "7.5 sin(1) - 0.05";
    for (int frame = 2; frame <= 50; ++frame) updateEntities();
    EXPECT_EQ(ship.shake, 0.0f) << "the shake runs out on the 50th frame";
    EXPECT_FLOAT_EQ(ship.rotation, -0.05f);
    updateEntities();
    EXPECT_FLOAT_EQ(ship.rotation, -0.1f);
}

TEST_F(BehaviourTest, CrewedShipRowsAndLeavesAWake)
{
    struct Case {
        const char* name;
        int crew;
        std::vector<int> flipFrames;
        int phaseAfter60;
        int wakePuffsPerFrame;
    };
    // The phase grows by crew / 2 in whole numbers, and the stroke flips on the frame after it
    // reaches 600, starting again from 0. A crew of 100 gets there in 12 frames and flips on the
    // 13th; a crew of 1 adds 0. Any crew other than 0, even a negative one, leaves a wake.
    const Case cases[] = {
        {"full crew", 100, {13, 25, 37, 49}, 600, 1},
        {"half crew", 50, {25, 49}, 300, 1},
        {"one left: wake but no stroke", 1, {}, 0, 1},
        {"below zero rows backwards", -10, {}, -300, 1},
        {"no crew", 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flying with no velocity and no gravity keeps the record at height 0, above the landing
        // limit, so it stays live for all 60 frames.
        Entity& ship = placeRecord(900, STATE_FLYING);
        ship.shipSprite = 0;
        ship.crew = c.crew;
        std::vector<int> flips;
        for (int frame = 1; frame <= 60; ++frame) {
            const int stroke = ship.oarStroke;
            updateEntities();
            if (ship.oarStroke != stroke) flips.push_back(frame);
            // Checked on the first frame only, because later puffs pile up in the count.
            if (frame == 1) {
                EXPECT_EQ(liveCount(), 1 + c.wakePuffsPerFrame);
            }
        }
        EXPECT_EQ(flips, c.flipFrames);
        EXPECT_EQ(ship.oarPhase, c.phaseAfter60);
        resetPool();
    }
}

TEST_F(BehaviourTest, StatesOutsideTheTableOnlyRowAndShake)
{
    clockShake = 1.0f;
    // The -1 shows that a state below the table is passed over as well as one with no entry in it.
    const int states[] = {STATE_INERT, 7, 9, 13, -1};
    for (const int state : states) {
        SCOPED_TRACE(state);
        Entity& e = placeRecord(900, state);
        e.posX = 10.0f;
        e.velX = 1.0f;
        // Velocity and gravity are set so that a step taken by mistake would show: the record
        // would move, fall and land.
        e.velY = -5.0f;
        e.hasGravity = 1;
        e.crew = 100;
        e.shake = 7.5f;
        updateEntities();
        EXPECT_EQ(e.inUse, 1);
        EXPECT_EQ(e.posX, 10.0f);
        EXPECT_EQ(e.posY, 0.0f);
        EXPECT_EQ(e.velY, -5.0f);
        EXPECT_EQ(e.oarPhase, 50);
        EXPECT_NEAR(e.rotation, 6.3110323f, 1e-5f);
        EXPECT_EQ(liveCount(), 2) << "the wake puff";
        // Removes the wake puff too, or the next state would count three live records.
        resetPool();
    }
}

}  // namespace
