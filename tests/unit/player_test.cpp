/*
 * Drives the player's ship through updatePlayerControl with simulated keys and checks steering,
 * blocking and firing. The fixture puts a full-crew ship in a known pool slot; a test then sets
 * the held keys, runs some frames and reads the entity pool, the shot counters or the log of sound
 * calls. Keys stay down until the next hold, and the fire latches carry over between frames, so
 * tests that run several cases must restore whatever the previous case left behind.
 */
#include <initializer_list>

#include "sim/cannon.h"
#include "sim/player.h"
#include "sim_fixture.h"

namespace {

constexpr int PLAYER_SLOT = 1;
constexpr int OTHER_SHIP_SLOT = 10;

class PlayerTest : public SimFixture {
protected:
    // The base SetUp has to run first, since the record is written on top of the state it
    // prepares. Crew 100 gives a speed of 0.74 and depthScale 2 doubles it in depth, so one frame
    // moves the ship 0.74 across and 1.48 in depth; the expected positions below rest on these
    // values.
    void SetUp() override
    {
        SimFixture::SetUp();
        Entity& p = placeRecord(PLAYER_SLOT, STATE_FLYING);
        p.shipSprite = 0;
        p.crew = 100;
        p.ammo = 4;
        p.posX = 600.0f;
        p.posZ = 200.0f;
        p.depthScale = 2.0f;
        playerIndex = PLAYER_SLOT;
    }

    static Entity& player() { return entities[PLAYER_SLOT]; }

    // Exactly these keys are down for the next frames.
    static void hold(std::initializer_list<int> keys)
    {
        // Releasing everything first makes the list complete, so an empty list means no key is
        // down. KEY_NULL entries are skipped, which lets a table row leave out its steering key.
        headless::releaseAllKeys();
        for (const int key : keys) {
            if (key != KEY_NULL) headless::setKeyDown(key, true);
        }
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) updatePlayerControl();
    }

    static int shotsOwnedByPlayer()
    {
        int count = 0;
        for (const Entity& e : entities) count += e.inUse != 0 && e.ownerIndex == PLAYER_SLOT ? 1 : 0;
        return count;
    }

    // The slot is reset on each call, so placing a ship again replaces the previous one and a loop
    // over cases has just one obstacle at a time.
    static Entity& placeOtherShip(float x, float z, int state)
    {
        Entity& other = placeRecord(OTHER_SHIP_SLOT, state);
        other.shipSprite = 1;
        other.posX = x;
        other.posZ = z;
        return other;
    }
};

TEST_F(PlayerTest, SpeedFallsWithCrew)
{
    struct Case {
        int crew;
        float speed;
    };
    // The speeds lie on a line, 0.06 + 0.0068 x crew: a crew of 50 gives 0.06 + 0.34 = 0.4. A ship
    // without crew still creeps along at 0.06.
    const Case cases[] = {{100, 0.74f}, {50, 0.4f}, {25, 0.23f}, {0, 0.06f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crew);
        player().crew = c.crew;
        // Starting from 0 makes the new position equal to the step itself, with no rounding from a
        // large coordinate.
        player().posX = 0.0f;
        player().posZ = 0.0f;
        hold({KEY_RIGHT, KEY_UP});
        frames(1);
        EXPECT_FLOAT_EQ(player().posX, c.speed);
        EXPECT_FLOAT_EQ(player().posZ, 2.0f * c.speed) << "depth moves by speed x depthScale";
    }
}

TEST_F(PlayerTest, KeysHeldAreRecordedEveryFrame)
{
    hold({KEY_UP, KEY_LEFT});
    frames(1);
    EXPECT_EQ(player().heldUp, 1);
    EXPECT_EQ(player().heldDown, 0);
    EXPECT_EQ(player().heldLeft, 1);
    EXPECT_EQ(player().heldRight, 0);
    hold({KEY_DOWN, KEY_RIGHT});
    frames(1);
    EXPECT_EQ(player().heldUp, 0);
    EXPECT_EQ(player().heldDown, 1);
    EXPECT_EQ(player().heldLeft, 0);
    EXPECT_EQ(player().heldRight, 1);
}

TEST_F(PlayerTest, OppositeKeysTogetherMoveThereAndBackAndLeaveTheHeadingDown)
{
    hold({KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN});
    frames(1);
    EXPECT_NEAR(player().posX, 600.0f, 1e-4f) << "right steps from where left put the ship";
    EXPECT_NEAR(player().posZ, 200.0f, 1e-4f);
    // Down is handled after up, so it has the last word on the heading even though the two moves
    // cancel out.
    EXPECT_EQ(player().headingUp, 0);
    EXPECT_EQ(player().headingDown, 1);
}

TEST_F(PlayerTest, DepthStopsOnlyOnceABoundIsPassedButTheHeadingAlwaysTurns)
{
    struct Case {
        const char* name;
        float posZ;
        int key;
        float expectedZ;
        int headingUp;
    };
    // The bounds are 0 and 400, and they are compared with the position before the step. From
    // 399.5 the step is still allowed and ends at 399.5 + 1.48 = 400.98; from 400 it is refused.
    const Case cases[] = {
        {"up at the far bound", 400.0f, KEY_UP, 400.0f, 1},
        {"up just inside goes one step beyond", 399.5f, KEY_UP, 400.98f, 1},
        {"down at the near bound", 0.0f, KEY_DOWN, 0.0f, 0},
        {"down just inside goes one step beyond", 0.5f, KEY_DOWN, -0.98f, 0},
        {"down from beyond the far bound", 420.0f, KEY_DOWN, 418.52f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().posZ = c.posZ;
        // Starts with the opposite heading, so the checks below pass only if this frame turned the
        // ship, including in the rows where the move is refused.
        player().headingUp = 1 - c.headingUp;
        player().headingDown = c.headingUp;
        hold({c.key});
        frames(1);
        EXPECT_FLOAT_EQ(player().posZ, c.expectedZ);
        EXPECT_EQ(player().headingUp, c.headingUp);
        EXPECT_EQ(player().headingDown, 1 - c.headingUp);
    }
}

TEST_F(PlayerTest, AShipInTheWayRefusesOnlyTheAxisItBlocks)
{
    struct Case {
        const char* name;
        float otherX;
        float otherZ;
        float expectedX;
        float expectedZ;
    };
    // The player moves 0.74 across and 1.48 in depth; ships block within 65 across and 30 in depth.
    const Case cases[] = {
        {"across blocked, depth free", 665.5f, 229.5f, 600.0f, 201.48f},
        {"depth blocked, across free", 640.0f, 231.0f, 600.74f, 200.0f},
        {"clear on both axes", 800.0f, 100.0f, 600.74f, 201.48f},
    };
    // Each axis is tried separately, across first. In the first row the step to 600.74 leaves
    // 64.76 across and 29.5 in depth, both inside the limits, so it is refused; the depth step is
    // then judged from x = 600, where 65.5 across is already clear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().posX = 600.0f;
        player().posZ = 200.0f;
        placeOtherShip(c.otherX, c.otherZ, STATE_PICK_TARGET);
        hold({KEY_RIGHT, KEY_UP});
        frames(1);
        EXPECT_FLOAT_EQ(player().posX, c.expectedX);
        EXPECT_FLOAT_EQ(player().posZ, c.expectedZ);
    }
}

TEST_F(PlayerTest, WreckLyingOnTheShipStopsEveryMoveButNotTheGuns)
{
    // The wreck is 10 away on both axes, so a step of 0.74 or 1.48 in any direction still ends
    // inside the blocking range and is refused.
    placeOtherShip(610.0f, 190.0f, STATE_SINKING);
    hold({KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_Z});
    frames(3);
    EXPECT_EQ(player().posX, 600.0f);
    EXPECT_EQ(player().posZ, 200.0f);
    EXPECT_EQ(player().headingDown, 1);
    EXPECT_EQ(shotsOwnedByPlayer(), 1);
}

TEST_F(PlayerTest, OneShotPerKeyPress)
{
    struct Case {
        const char* name;
        int key;
        // Pointers to the latch and the counter let the same steps run for both guns.
        int Entity::*latch;
        int* counter;
    };
    const Case cases[] = {
        {"Z", KEY_Z, &Entity::heavyLatch, &heavyShotsFired},
        {"X", KEY_X, &Entity::lightLatch, &lightShotsFired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the shots of the previous case, which would otherwise be counted again. The
        // player's own slot 1 lies below the range and keeps its record.
        for (int slot = 2; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
        player().ammo = 4;
        *c.counter = 0;
        hold({c.key});
        frames(1);
        EXPECT_EQ(player().*c.latch, 2);
        EXPECT_EQ(shotsOwnedByPlayer(), 1);
        frames(4);
        EXPECT_EQ(shotsOwnedByPlayer(), 1) << "holding the key does not repeat";
        EXPECT_EQ(player().ammo, 3);
        // The latch is cleared by a frame that sees the key up, not by the release itself. Without
        // the frame that follows, the next press would look like the same one still held.
        hold({});
        frames(1);
        EXPECT_EQ(player().*c.latch, 0);
        hold({c.key});
        frames(1);
        EXPECT_EQ(shotsOwnedByPlayer(), 2);
        EXPECT_EQ(player().ammo, 2);
        EXPECT_EQ(*c.counter, 2);
    }
}

TEST_F(PlayerTest, ShotFliesTowardTheViewerOnlyWhenTheShipLastSteeredDown)
{
    struct Case {
        const char* name;
        float posZ;
        int headingDown;
        int steerKey;
        int fireKey;
        float velZ;
    };
    // Steering is handled before firing, so a turn counts for a shot in the same frame. In the
    // third row the ship cannot move below 0, yet its heading turns and the shot leaves at -1.5.
    const Case cases[] = {
        {"no heading yet", 200.0f, 0, KEY_NULL, KEY_Z, 1.5f},
        {"steered down before", 200.0f, 1, KEY_NULL, KEY_Z, -1.5f},
        {"down at the near bound, same frame", 0.0f, 0, KEY_DOWN, KEY_Z, -1.5f},
        {"up turns it away again", 200.0f, 1, KEY_UP, KEY_X, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 2; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
        player().posZ = c.posZ;
        player().headingDown = c.headingDown;
        player().headingUp = 0;
        // The first two rows both fire with Z. A latch left at 2 would make the second row's press
        // look like a held key, and no shot would leave.
        player().heavyLatch = 0;
        player().lightLatch = 0;
        hold({c.steerKey, c.fireKey});
        frames(1);
        int shots = 0;
        for (const Entity& e : entities) {
            if (e.inUse == 0 || e.ownerIndex != PLAYER_SLOT) continue;
            ++shots;
            EXPECT_EQ(e.velZ, c.velZ);
        }
        EXPECT_EQ(shots, 1);
    }
}

TEST_F(PlayerTest, EmptyCannonsClickOncePerPress)
{
    // A fatal failure inside a helper only ends the helper; this macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(requireSounds());
    player().ammo = 0;
    hold({KEY_X});
    frames(3);
    EXPECT_EQ(playsOf(SOUND_006_EMPTY), 1);
    EXPECT_EQ(playsOf(SOUND_004_LIGHT_SHOT), 0);
    EXPECT_EQ(shotsOwnedByPlayer(), 0);
    EXPECT_EQ(lightShotsFired, 0);
    EXPECT_EQ(player().ammo, 0);
    hold({});
    frames(1);
    hold({KEY_X});
    frames(1);
    EXPECT_EQ(playsOf(SOUND_006_EMPTY), 2);
}

TEST_F(PlayerTest, ZAndXTogetherWithOneShotLoadedFireTheHeavyShotAndClickForTheLight)
{
    ASSERT_NO_FATAL_FAILURE(requireSounds());
    player().ammo = 1;
    hold({KEY_Z, KEY_X});
    frames(1);
    // The order of the calls shows that the heavy gun is served first and takes the last shot. The
    // light gun then finds no ammo and clicks, but its latch is set all the same.
    ASSERT_EQ(headless::soundCallCount(), 2);
    EXPECT_EQ(headless::soundCall(0).soundId, sounds[SOUND_005_HEAVY_SHOT].id);
    EXPECT_EQ(headless::soundCall(1).soundId, sounds[SOUND_006_EMPTY].id);
    EXPECT_EQ(player().ammo, 0);
    EXPECT_EQ(heavyShotsFired, 1);
    EXPECT_EQ(lightShotsFired, 0);
    EXPECT_EQ(player().heavyLatch, 2);
    EXPECT_EQ(player().lightLatch, 2);
    EXPECT_EQ(shotsOwnedByPlayer(), 1);
}

}  // namespace
