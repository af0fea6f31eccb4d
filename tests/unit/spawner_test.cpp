/*
 * Drives spawnEnemies with chosen random draws and checks the printed line, the entity slots
 * filled and the number of draws used. The draws come in a fixed order, side, depth, then one
 * lifetime per piece, so their count tells how far a spawn got: 1 when the ship count stops it, 2
 * when the spot is blocked, 10 when it succeeds. The entity pool and the draw log are shared
 * state, so tables call resetGame before each row.
 */
#include <string>

#include "game_fixture.h"
#include "shell/flow.h"
#include "world/entity.h"
#include "world/ships.h"
#include "world/spawner.h"

namespace {

int countShipRoots()
{
    // Only the root of a ship has a shipSprite other than -1, so its other seven pieces are not
    // counted. The player's ship is included.
    int count = 0;
    for (const Entity& e : entities) {
        if (e.inUse != 0 && e.shipSprite != -1) ++count;
    }
    return count;
}

// Runs the spawner once with the given side and depth draws; returns what it printed.
std::string spawnWith(int side, int z)
{
    // The order matters: the side is drawn first and the depth second. The capture must exist
    // before spawnEnemies runs, or the printed line would escape it.
    const int values[] = {side, z};
    randomControl::clearQueue();  // a stopped spawn leaves its depth value unused
    randomControl::queueValues(values, 2);
    StdoutCapture out;
    spawnEnemies();
    return out.take();
}

// Enemies far from both spawn points, so that they never block a spawn.
void addEnemiesAway(int count)
{
    // Three ships stand at x 100, 140 and 180, so the nearest is still 270 from the left spawn
    // point at x 450.
    for (int i = 0; i < count; ++i) spawnShip(100.0f + 40.0f * i, 0.0f, 50.0f);
}

class SpawnerTest : public GameFixture {};

TEST_F(SpawnerTest, FirstEnemyTakesTheNextSlotsAndPictureOne)
{
    randomControl::clearLog();
    EXPECT_EQ(spawnWith(1, 213), "Enemy spawn at 750.000000, 213.000000\n");

    const Entity& root = entities[9];
    EXPECT_EQ(root.inUse, 1);
    EXPECT_EQ(root.shipSprite, 1);
    EXPECT_EQ(root.state, STATE_PICK_TARGET);
    EXPECT_EQ(root.crew, 50);
    EXPECT_EQ(root.ammo, 4);
    EXPECT_EQ(root.tint.r, 255);
    EXPECT_EQ(root.tint.g, 161);
    EXPECT_EQ(root.tint.b, 0);
    EXPECT_EQ(root.posX, 750.0f);
    EXPECT_EQ(root.posY, 0.0f);
    EXPECT_EQ(root.posZ, 213.0f);
    // The eight pieces fill consecutive slots: root 9, hull 10, oars 11 to 14, captain 15, cape
    // 16. Slot 17 must therefore stay free.
    EXPECT_EQ(root.hullIndex, 10);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root.oarIndex[i], 11 + i);
    EXPECT_EQ(root.captainIndex, 15);
    EXPECT_EQ(root.capeIndex, 16);
    EXPECT_EQ(entities[17].inUse, 0);

    // side, depth, then one lifetime for each of the eight pieces
    ASSERT_EQ(randomControl::drawCount(), 10);
    EXPECT_EQ(randomControl::draw(0).min, 0);
    EXPECT_EQ(randomControl::draw(0).max, 1);
    EXPECT_EQ(randomControl::draw(1).min, 100);
    EXPECT_EQ(randomControl::draw(1).max, 400);
    for (int i = 2; i < 10; ++i) EXPECT_EQ(randomControl::draw(i).min, 500);
}

TEST_F(SpawnerTest, SideAndDepthDrawsPickTheSpawnPoint)
{
    struct Case {
        int side;
        int z;
        const char* line;
    };
    const Case cases[] = {
        {0, 100, "Enemy spawn at 450.000000, 100.000000\n"},
        {0, 400, "Enemy spawn at 450.000000, 400.000000\n"},
        {1, 100, "Enemy spawn at 750.000000, 100.000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without a reset the ship of the previous row would keep slot 9 and the checks below
        // would read the wrong entity.
        resetGame();
        EXPECT_EQ(spawnWith(c.side, c.z), c.line);
        EXPECT_EQ(entities[9].posX, c.side == 1 ? 750.0f : 450.0f);
        EXPECT_EQ(entities[9].posZ, static_cast<float>(c.z));
    }
}

TEST_F(SpawnerTest, AtMostThreeEnemiesAndThePlayerDoesNotCount)
{
    struct Case {
        int enemiesAlready;
        bool spawns;
    };
    const Case cases[] = {{0, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemiesAlready);
        resetGame();
        addEnemiesAway(c.enemiesAlready);
        const int shipsBefore = countShipRoots();
        // Cleared after the ships are placed, so that only the draws of the spawn under test are
        // counted.
        randomControl::clearLog();
        const std::string printed = spawnWith(0, 250);
        EXPECT_EQ(countShipRoots(), shipsBefore + (c.spawns ? 1 : 0));
        EXPECT_EQ(printed.empty(), !c.spawns);
        // The side is drawn even when the count stops the spawn.
        EXPECT_EQ(randomControl::drawCount(), c.spawns ? 10 : 1);
    }
}

TEST_F(SpawnerTest, SinkingEnemiesCountUntilTheirSlotIsFreed)
{
    addEnemiesAway(3);
    // Slot 9 holds the first of the three added ships. Sinking alone does not make room for a
    // fourth.
    entities[9].state = STATE_SINKING;
    EXPECT_EQ(spawnWith(0, 250), "");

    resetEntity(9);  // the sunk ship's slot is freed: its picture 1 is free again
    EXPECT_EQ(spawnWith(0, 250), "Enemy spawn at 450.000000, 250.000000\n");
    EXPECT_EQ(entities[9].shipSprite, 1);
}

TEST_F(SpawnerTest, SpotTooCloseToAShipIsSkippedForTheFrame)
{
    // The player's ship stands at 700, 400: within 65 of x 750, and within 30 of z 371..400.
    struct Case {
        int side;
        int z;
        bool spawns;
    };
    // Side 1 is 50 from the player in x, inside the limit of 65, so depth decides: 371 is 29 away
    // and blocked, 370 is exactly 30 away and allowed. Side 0 is 250 away in x, so even an equal
    // depth is free.
    const Case cases[] = {
        {1, 400, false},
        {1, 371, false},
        {1, 370, true},
        {0, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " z " << c.z);
        resetGame();
        randomControl::clearLog();
        const std::string printed = spawnWith(c.side, c.z);
        EXPECT_EQ(printed.empty(), !c.spawns);
        EXPECT_EQ(countShipRoots(), c.spawns ? 2 : 1);
        if (!c.spawns) {
            EXPECT_EQ(randomControl::drawCount(), 2);
        }
    }
}

TEST_F(SpawnerTest, ABlockedFrameTriesAgainWithFreshDrawsNextFrame)
{
    // Depth 390 is 10 from the player's 400 and is refused; 300 is 100 away and passes, so nothing
    // of the refused attempt lingers.
    EXPECT_EQ(spawnWith(1, 390), "");
    EXPECT_EQ(spawnWith(1, 300), "Enemy spawn at 750.000000, 300.000000\n");
}

}  // namespace
