/*
 * Exercises shot damage from the overlap test through to the end of the game. Most tests place
 * ships and shots by hand in an emptied pool, run checkShotHits and read back crew, state and
 * whether the shot is still in use. Others call hitShip or sinkShip directly, so a failure points
 * to one stage of hit, crew loss and sinking. Queued random values pin the draws that matter,
 * while the draw and sound logs show what was asked for. GameEndTest instead steps the whole game
 * flow, to see the screen change after the player's ship sinks.
 */
#include <set>
#include <vector>

#include "layer_types.h"
#include "pool_records.h"
#include "sim/candy.h"
#include "sim/damage.h"
#include "sim/pieces.h"
#include "world/ships.h"

namespace {

// Both ships sit in lower slots than SHOT; the row that needs the shot ahead of them in the pool
// uses slot 10 instead.
constexpr int SHIP_A = 20;
constexpr int SHIP_B = 30;
constexpr int SHOT = 40;
constexpr int NO_SHIP = 99;  // an owner slot holding nothing

class DamageTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        resetPool();
        // Slot 1 is the player when hits are counted, so ships in slots 20 and 30 act as enemies.
        // The counters start at 0 because the two-hit sinking test checks a total without clearing
        // them itself.
        playerIndex = 1;
        heavyHits = 0;
        lightHits = 0;
    }
};

// ---- the hit test ------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    // Sideways and upward the limit is 26, itself a miss. In depth it is 10 times the ship's
    // depthScale, again a miss when reached: with 0.5 the reach is 5, so depth 104 is 4 away and
    // touches while 105 is 5 away and misses.
    float shipX, shipDepthScale;
    float shotX, shotY, shotZ, shotDepthScale;
    bool hits;
};

// The ship is at height 0 and depth 100; the shot's own depthScale must play no part.
const OverlapCase OVERLAP_CASES[] = {
    {"25.9 across counts as 25", 0.0f, 1.0f, 25.9f, 0.0f, 100.0f, 1.0f, true},
    {"26.0 across misses", 0.0f, 1.0f, 26.0f, 0.0f, 100.0f, 1.0f, false},
    {"-25.9 truncates toward zero", 0.0f, 1.0f, -25.9f, 0.0f, 100.0f, 1.0f, true},
    {"the ship's x is truncated too", 0.9f, 1.0f, 26.5f, 0.0f, 100.0f, 1.0f, false},
    {"25.9 above counts as 25", 0.0f, 1.0f, 0.0f, 25.9f, 100.0f, 1.0f, true},
    {"26 above misses", 0.0f, 1.0f, 0.0f, 26.0f, 100.0f, 1.0f, false},
    {"depthScale 0.5: 4 in depth touches", 0.0f, 0.5f, 0.0f, 0.0f, 104.0f, 4.0f, true},
    {"depthScale 0.5: 5 in depth misses", 0.0f, 0.5f, 0.0f, 0.0f, 105.0f, 4.0f, false},
    {"depthScale 0.5: 95.5 counts as 95, 5 away", 0.0f, 0.5f, 0.0f, 0.0f, 95.5f, 4.0f, false},
    {"depthScale 4: 39 in depth touches", 0.0f, 4.0f, 0.0f, 0.0f, 139.0f, 0.25f, true},
    {"depthScale 4: -39 in depth touches", 0.0f, 4.0f, 0.0f, 0.0f, 61.0f, 0.25f, true},
    {"depthScale 4: 40 in depth misses", 0.0f, 4.0f, 0.0f, 0.0f, 140.0f, 0.25f, false},
};

TEST_F(DamageTest, ShotTouchesAShipByTruncatedDistancesAndTheShipsDepthReach)
{
    for (const OverlapCase& c : OVERLAP_CASES) {
        SCOPED_TRACE(c.name);
        Entity& ship = placeShip(SHIP_A, c.shipX, 100.0f, 50, c.shipDepthScale);
        Entity& shot = placeShot(SHOT, NO_SHIP, c.shotX, c.shotY, c.shotZ, false);
        // The depth rows give the shot a different scale from the ship's on purpose: if its 4.0
        // were used in place of the ship's 0.5, the reach would be 40 and the rows 5 away would
        // hit.
        shot.depthScale = c.shotDepthScale;

        checkShotHits();

        EXPECT_EQ(shot.inUse == 0, c.hits);
        EXPECT_EQ(ship.crew, c.hits ? 40 : 50);
        // A shot that missed is still live and a hit leaves thrown crew figures in the pool, so
        // both must go before the next row.
        resetPool();
    }
}

struct TargetChoiceCase {
    const char* name;
    int shotSlot;
    int owner;
    // Crew of 0 and below both make a ship untouchable: with crewA at -10 the shot goes on to
    // SHIP_B and takes it from 50 to 40.
    int crewA, crewB;
    int expectCrewA, expectCrewB;
    // False just for the row where SHIP_A owns the shot and SHIP_B has no crew; a shot without a
    // target keeps its slot.
    bool shotGone;
};

// Ships A (slot 20) and B (slot 30) lie on top of each other, both within the shot's reach.
const TargetChoiceCase TARGET_CHOICE_CASES[] = {
    {"the lower of two touched ships", SHOT, NO_SHIP, 50, 50, 40, 50, true},
    {"a shot in a lower slot than the ships", 10, NO_SHIP, 50, 50, 40, 50, true},
    {"its own ship is passed through", SHOT, SHIP_A, 50, 50, 50, 40, true},
    {"a sinking ship is passed through", SHOT, NO_SHIP, 0, 50, 0, 40, true},
    {"a wreck with negative crew is passed through", SHOT, NO_SHIP, -10, 50, -10, 40, true},
    {"nothing left to hit: the shot flies on", SHOT, SHIP_A, 50, 0, 50, 0, false},
};

TEST_F(DamageTest, AShotHitsOnlyTheLowestTouchedShipThatStillHasCrew)
{
    for (const TargetChoiceCase& c : TARGET_CHOICE_CASES) {
        SCOPED_TRACE(c.name);
        Entity& a = placeShip(SHIP_A, 300.0f, 200.0f, c.crewA);
        Entity& b = placeShip(SHIP_B, 300.0f, 200.0f, c.crewB);
        Entity& shot = placeShot(c.shotSlot, c.owner, 300.0f, 10.0f, 200.0f, false);

        checkShotHits();

        EXPECT_EQ(a.crew, c.expectCrewA);
        EXPECT_EQ(b.crew, c.expectCrewB);
        EXPECT_EQ(shot.inUse == 0, c.shotGone);
        resetPool();
    }
}

// The first hit leaves SHIP_A with 40 crew, so it is still the lowest target when the second shot
// is tested in the same call: 50 - 10 - 10 = 30. The second shot is 5 to the side, within reach.
TEST_F(DamageTest, EachShotHitsOnceSoTwoShotsMeansTwoHits)
{
    Entity& a = placeShip(SHIP_A, 300.0f, 200.0f);
    Entity& b = placeShip(SHIP_B, 300.0f, 200.0f);
    placeShot(SHOT, NO_SHIP, 300.0f, 10.0f, 200.0f, false);
    placeShot(SHOT + 1, NO_SHIP, 305.0f, 10.0f, 200.0f, false);

    checkShotHits();

    EXPECT_EQ(a.crew, 30);
    EXPECT_EQ(b.crew, 50);
    EXPECT_EQ(entities[SHOT].inUse, 0);
    EXPECT_EQ(entities[SHOT + 1].inUse, 0);
}

struct DamageCase {
    const char* name;
    bool byPlayer;
    bool onPlayer;
    bool heavy;
    int damage;
    int heavyHitsAfter;
    int lightHitsAfter;
};

const DamageCase DAMAGE_CASES[] = {
    {"player's heavy shot on an enemy", true, false, true, 30, 1, 0},
    {"player's light shot on an enemy", true, false, false, 10, 0, 1},
    {"enemy's heavy shot on the player", false, true, true, 30, 0, 0},
    {"enemy's light shot on the player", false, true, false, 10, 0, 0},
    {"enemy's heavy shot on another enemy", false, false, true, 30, 0, 0},
};

TEST_F(DamageTest, HeavyShotsTake30AndLightOnes10AndOnlyThePlayersHitsAreCounted)
{
    constexpr int ENEMY = 9;
    for (const DamageCase& c : DAMAGE_CASES) {
        SCOPED_TRACE(c.name);
        // Cleared for each row because the checks below expect the count of a single hit, not a
        // running total.
        heavyHits = 0;
        lightHits = 0;
        // The three ships stand far apart, so a shot placed at the target's own position cannot
        // touch another ship.
        placeShip(1, 700.0f, 400.0f, 100);
        placeShip(ENEMY, 100.0f, 100.0f);
        placeShip(SHIP_A, 400.0f, 200.0f);
        const int target = c.onPlayer ? 1 : SHIP_A;
        // Read before the hit because the targets start with different crews: a heavy shot takes
        // the player from 100 to 70 but SHIP_A from 50 to 20.
        const int crewBefore = entities[target].crew;
        const Entity& t = entities[target];
        placeShot(SHOT, c.byPlayer ? 1 : ENEMY, t.posX, 0.0f, t.posZ, c.heavy);

        checkShotHits();

        EXPECT_EQ(entities[target].crew, crewBefore - c.damage);
        EXPECT_EQ(heavyHits, c.heavyHitsAfter);
        EXPECT_EQ(lightHits, c.lightHitsAfter);
        resetPool();
    }
}

// The pool is not reset between the hits, so crew carries over: 50 - 30 = 20 keeps the ship
// sailing, then 20 - 30 = -10 sinks it. The second shot can take the same slot because the first
// hit freed it.
TEST_F(DamageTest, AnEnemySurvivesOneHeavyHitAndSinksOnTheSecond)
{
    Entity& enemy = placeShip(SHIP_A, 400.0f, 200.0f);
    enemy.state = STATE_SAILING;

    placeShot(SHOT, 1, 400.0f, 5.0f, 200.0f, true);
    checkShotHits();
    EXPECT_EQ(enemy.crew, 20);
    EXPECT_EQ(enemy.state, STATE_SAILING);

    placeShot(SHOT, 1, 400.0f, 5.0f, 200.0f, true);
    checkShotHits();
    EXPECT_EQ(enemy.crew, -10);  // not clamped
    EXPECT_EQ(enemy.state, STATE_SINKING);
    EXPECT_EQ(heavyHits, 2);
}

// ---- hitShip -----------------------------------------------------------------------------------

TEST_F(DamageTest, AHitRocksTheShipThrowsItsDrawnNumberOfCrewAndPlaysTheHitSound)
{
    for (const int thrown : {5, 10}) {
        SCOPED_TRACE(thrown);
        Entity& ship = placeShip(SHIP_A, 400.0f, 200.0f);
        randomControl::clearQueue();
        // The first draw in hitShip sets how many figures are thrown, so queueing 5 and 10 tests
        // both ends of its range. The log is cleared after the ship is placed, which makes draw(0)
        // that draw.
        randomControl::queueValue(thrown);
        randomControl::clearLog();
        headless::clearSoundLog();

        hitShip(SHIP_A, 10);

        EXPECT_EQ(randomControl::draw(0).min, 5);
        EXPECT_EQ(randomControl::draw(0).max, 10);
        EXPECT_FLOAT_EQ(ship.shake, 7.5f);
        // Crew falls by the damage, not by the figures thrown: 40 are left whether 5 or 10 fly.
        EXPECT_EQ(ship.crew, 40);
        int crewFigures = 0;
        for (const Entity& e : entities) {
            // For a thrown figure the lifetime field carries a tag, which is checked together with
            // the texture to pick it out of the pool.
            if (e.inUse != 0 && e.lifetime == CREW_PARTICLE_TAG && e.texture.id == spritesTexture.id) ++crewFigures;
        }
        EXPECT_EQ(crewFigures, thrown);
        EXPECT_EQ(headless::soundCallCount(), 1);
        EXPECT_EQ(playsOf(SOUND_007_HIT), 1);
        resetPool();
    }
}

struct SinkThresholdCase {
    int crew;
    int damage;
    bool sinks;
};

// The edge lies at zero: 10 - 10 = 0 sinks, while 11 - 10 = 1 keeps the ship in its earlier state.
const SinkThresholdCase SINK_THRESHOLD_CASES[] = {
    {50, 30, false},
    {20, 30, true},
    {10, 10, true},
    {11, 10, false},
};

TEST_F(DamageTest, AShipSinksWhenAHitLeavesItNoCrew)
{
    for (const SinkThresholdCase& c : SINK_THRESHOLD_CASES) {
        SCOPED_TRACE(testing::Message() << c.crew << " crew, " << c.damage << " damage");
        Entity& ship = placeShip(SHIP_A, 400.0f, 200.0f, c.crew);
        ship.state = STATE_LOITERING;
        hitShip(SHIP_A, c.damage);
        EXPECT_EQ(ship.crew, c.crew - c.damage);
        EXPECT_EQ(ship.state, c.sinks ? STATE_SINKING : STATE_LOITERING);
        resetPool();
    }
}

// ---- sinking -----------------------------------------------------------------------------------

// The draws of a whole sinking, in order: cape piece, then candy and oar in turn for each of the
// four links, then the eight hull chunks.
std::vector<DrawRange> sinkingRanges(int emptyOarLink)
{
    // The order of ranges matters as much as their values. With four oars linked there are 5 cape
    // draws, 4 x (7 + 5) for candies and oars, and 8 x 6 for chunks, 101 in total.
    const std::vector<DrawRange> cape = {{0, 40000}, {0, 8000}, {0, 20000}, {500, 1200}, {-50, 50}};
    const std::vector<DrawRange> candy = {{0, 32000},  {0, 20000}, {0, 4000}, {0, 10000},
                                          {500, 1200}, {-50, 50},  {0, 400}};
    const std::vector<DrawRange> oar = {{0, 32000}, {0, 40000}, {0, 8000}, {0, 20000}, {-50, 50}};
    const std::vector<DrawRange> chunk = {{0, 32000}, {0, 40000}, {0, 8000}, {0, 20000}, {500, 1200}, {-50, 50}};
    std::vector<DrawRange> all = cape;
    for (int k = 0; k < 4; ++k) {
        all.insert(all.end(), candy.begin(), candy.end());
        // An empty link skips the oar's five draws but not the candy's seven, so the total drops
        // to 96.
        if (k != emptyOarLink) all.insert(all.end(), oar.begin(), oar.end());
    }
    for (int c = 0; c < 8; ++c) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

struct SinkingCase {
    const char* name;
    bool player;
    int emptyOarLink;  // -1: all four linked
    Color chunkTint;
};

const SinkingCase SINKING_CASES[] = {
    {"enemy ship", false, -1, ENEMY_TINT},
    {"the player's ship", true, -1, WHITE},
    {"enemy ship missing an oar", false, 2, ENEMY_TINT},
};

TEST_F(DamageTest, ASinkingShipThrowsCapeOarsChunksAndFourCandies)
{
    for (const SinkingCase& c : SINKING_CASES) {
        SCOPED_TRACE(c.name);
        resetPool();
        const int player = spawnShip(700.0f, 0.0f, 400.0f);
        playerIndex = player;
        entities[player].tint = WHITE;
        const int ship = c.player ? player : spawnShip(450.0f, 0.0f, 300.0f);
        Entity& root = entities[ship];
        root.state = STATE_SAILING;
        // Slots are noted now because sinkShip sets the captain, cape and oar links to -1, after
        // which the root no longer leads to those parts.
        const int hull = root.hullIndex;
        const int captain = root.captainIndex;
        int oars[4];
        for (int k = 0; k < 4; ++k) oars[k] = root.oarIndex[k];
        // Unlinked after its slot was saved, so the checks can still find this oar and see that it
        // stayed a ship part.
        if (c.emptyOarLink >= 0) root.oarIndex[c.emptyOarLink] = -1;
        // Drops whatever was logged while the ships were spawned, so the comparison covers
        // sinkShip alone.
        randomControl::clearLog();

        sinkShip(ship);

        expectRanges(drawnRanges(), sinkingRanges(c.emptyOarLink));
        EXPECT_EQ(root.state, STATE_SINKING);
        EXPECT_EQ(root.captainIndex, -1);
        EXPECT_EQ(root.capeIndex, -1);
        for (int k = 0; k < MAX_OAR_LINKS; ++k) EXPECT_EQ(root.oarIndex[k], -1) << "oar link " << k;

        // Hull and captain stay behind as hidden parts.
        EXPECT_EQ(entities[hull].inUse, 1);
        EXPECT_EQ(entities[hull].isShipPart, 1);
        EXPECT_EQ(entities[captain].inUse, 1);
        EXPECT_EQ(entities[captain].isShipPart, 1);

        const std::vector<int> capes = looseSlotsWithTexture(capeTexture);
        // Stops the test here on a wrong count, since the next lines index the first element.
        ASSERT_EQ(capes.size(), 1u);
        EXPECT_EQ(entities[capes[0]].state, STATE_FLYING);
        EXPECT_EQ(entities[capes[0]].hasGravity, 1);

        const std::vector<int> candies = looseSlotsWithTexture(candyTexture);
        EXPECT_EQ(candies.size(), 4u);
        for (int slot : candies) EXPECT_EQ(entities[slot].state, STATE_DROPPING);

        const size_t looseOars = c.emptyOarLink >= 0 ? 3u : 4u;
        EXPECT_EQ(looseSlotsWithTexture(oarTexture).size(), looseOars);
        for (int k = 0; k < 4; ++k) {
            const Entity& oar = entities[oars[k]];
            if (k == c.emptyOarLink) {
                EXPECT_EQ(oar.isShipPart, 1) << "unlinked oar " << k;
            } else {
                EXPECT_EQ(oar.isShipPart, 0) << "oar " << k;
                EXPECT_EQ(oar.state, STATE_FLYING) << "oar " << k;
                EXPECT_EQ(oar.hasGravity, 1) << "oar " << k;
            }
        }

        const std::vector<int> chunks = looseSlotsWithTexture(chunksTexture);
        ASSERT_EQ(chunks.size(), 8u);
        // Eight chunks and eight distinct columns together mean that no picture is used twice.
        std::set<int> columns;
        for (int slot : chunks) {
            const Entity& chunk = entities[slot];
            columns.insert(chunk.frameCol);
            EXPECT_EQ(chunk.tint, (Color{c.chunkTint.r, c.chunkTint.g, c.chunkTint.b, c.chunkTint.a}));
        }
        EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// ---- the player's sinking ends the game -----------------------------------------------------

// Taps Z through the title and the instructions until the first frame of play is next.
void enterPlay()
{
    // Z is down on even passes and up on odd ones, so each press is a fresh one. The limit of 1000
    // passes keeps a stuck screen from hanging the run; the caller then asserts the screen.
    for (int pass = 0; pass < 1000 && screenState != SCREEN_PLAYING; ++pass) {
        headless::setKeyDown(KEY_Z, pass % 2 == 0);
        stepFlow();
    }
    // The loop can end with Z still down, which would otherwise carry into the first frame of
    // play.
    headless::releaseAllKeys();
}

class GameEndTest : public GameFixture {};

TEST_F(GameEndTest, ThePlayersShipSunkByAnEnemyShotEndsTheGame)
{
    enterPlay();
    ASSERT_EQ(screenState, SCREEN_PLAYING);
    ASSERT_EQ(gameOverFlag, 0);
    Entity& player = entities[playerIndex];
    player.crew = 10;
    // An enemy's light shot hanging right on the player's ship.
    constexpr int SHOT_SLOT = 900;
    // The owner is slot 901 rather than the player's, since a shot passes through its own ship.
    // One light hit takes the crew from 10 to exactly 0.
    placeShot(SHOT_SLOT, SHOT_SLOT + 1, player.posX, player.posY + 5.0f, player.posZ, false);

    stepFlow();
    EXPECT_EQ(entities[SHOT_SLOT].inUse, 0);
    EXPECT_EQ(player.crew, 0);
    EXPECT_EQ(player.state, STATE_SINKING);
    EXPECT_EQ(screenState, SCREEN_PLAYING);  // the hit frame itself is still play

    stepFlow();
    EXPECT_EQ(screenState, SCREEN_GAME_OVER);
    EXPECT_EQ(gameOverFlag, 1);

    // Play steps no longer run: a point still pending is never shown.
    pendingScore = 5;
    // Taken after the game has ended, so a change in the next ten frames could come only from play
    // still running.
    const int shown = shownScore;
    stepFlowFrames(10);
    EXPECT_EQ(shownScore, shown);
    EXPECT_EQ(pendingScore, 5);
}

}  // namespace
