/*
 * Drives enemy ships through steering and gunnery one call at a time and checks the entities
 * afterwards. Chance is scripted: values queued in randomControl are handed out as the next draws,
 * and its log shows which ranges were asked for and how often. Steering runs in a cycle from
 * picking a target to sailing, loitering and picking again, and a ship in the way cuts a leg
 * short. Several tests loop over a table of cases inside one fixture, so the pool, queue, log and
 * drift clock carry over from case to case unless the loop sets them again.
 */
#include <cmath>
#include <cstdlib>

#include "core/clocks.h"
#include "pool_records.h"
#include "sim/enemy.h"

namespace {

// Neither slot may equal playerIndex, which SetUp makes 1. ENEMY must also stay below OTHER,
// because the test with two enemies expects the first queued value to go to slot 9 and the second
// to slot 20.
constexpr int ENEMY = 9;
constexpr int OTHER = 20;

class EnemyTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the empty pool and the player index set here are
        // what each test starts from.
        GameFixture::SetUp();
        resetPool();
        playerIndex = 1;
    }
};

bool insidePlayfield(Vector2 p)
{
    // The half width is 40 at depth 0 and 240 at depth 400, so x may run from 560 to 640 near the
    // viewer and from 360 to 840 at the far edge. The Vector2 holds the depth in y.
    const float halfWidth = (p.y + 80.0f) * 0.5f;
    return p.y >= 0.0f && p.y <= 400.0f && std::fabs(p.x - 600.0f) < halfWidth;
}

// Mirrors the distance rule of the steering code: each coordinate loses its fraction before the
// subtraction, and the root loses its own afterwards. From (603.9, 203.9) to (600, 200) that gives
// 3 and 3, a root of 4.24 and a result of 4, where the exact distance would be 5.5.
int truncatedDistance(const Entity& e)
{
    const int dx = static_cast<int>(e.posX) - static_cast<int>(e.targetX);
    const int dz = static_cast<int>(e.posZ) - static_cast<int>(e.targetZ);
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dz * dz)));
}

// ---- sail targets ------------------------------------------------------------------------------

struct TargetCase {
    const char* name;
    // Draws are in hundredths of a unit, so 36001 means x = 360.01. That is how a case can sit
    // just inside a strict side.
    int xDraw;
    int zDraw;
    bool accepted;
};

// The trapezoid's sides are strict; its half width is (z + 80) / 2.
const TargetCase TARGET_CASES[] = {
    {"far edge, left side excluded", 36000, 40000, false},
    {"far edge, just inside left", 36001, 40000, true},
    {"far edge, right side excluded", 84000, 40000, false},
    {"far edge, just inside right", 83999, 40000, true},
    {"near edge, left side excluded", 56000, 0, false},
    {"near edge, just inside left", 56001, 0, true},
    {"near edge, right side excluded", 64000, 0, false},
    {"near edge, just inside right", 63999, 0, true},
    {"wide x is fine far away but not near", 70000, 0, false},
    {"mid depth, left side excluded", 46000, 20000, false},
    {"mid depth, inside", 73999, 20000, true},
};

TEST_F(EnemyTest, SailTargetKeepsOnlyPointsInsideTheTrapezoidAndRedrawsBothValues)
{
    for (const TargetCase& c : TARGET_CASES) {
        SCOPED_TRACE(c.name);
        // A rejected attempt is followed by the fallback attempt (600, 200).
        const int values[] = {c.xDraw, c.zDraw, 60000, 20000};
        // An accepted case uses only two of its four values. Without this the unused fallback pair
        // would be drawn first in the next case.
        randomControl::clearQueue();
        randomControl::queueValues(values, 4);
        randomControl::clearLog();

        const Vector2 target = pickSailTarget();

        if (c.accepted) {
            EXPECT_FLOAT_EQ(target.x, c.xDraw / 100.0f);
            EXPECT_FLOAT_EQ(target.y, c.zDraw / 100.0f);
            // The number of logged ranges tells how many attempts were made: one pair for an
            // accepted point, two pairs after a rejection. It also fixes the order, x before
            // depth, which the queued values depend on.
            expectRanges(drawnRanges(), {{36000, 84000}, {0, 40000}});
        } else {
            EXPECT_FLOAT_EQ(target.x, 600.0f);
            EXPECT_FLOAT_EQ(target.y, 200.0f);
            expectRanges(drawnRanges(), {{36000, 84000}, {0, 40000}, {36000, 84000}, {0, 40000}});
        }
    }
}

TEST_F(EnemyTest, SeededTargetsAlwaysLieInsideAndAboutSixAttemptsInTenSucceed)
{
    // The fixed seed makes the run repeatable, so the success rate checked below cannot wander
    // from one run to the next.
    SetRandomSeed(777);
    randomControl::clearLog();
    constexpr int PICKS = 2000;
    for (int i = 0; i < PICKS; ++i) {
        const Vector2 target = pickSailTarget();
        ASSERT_TRUE(insidePlayfield(target)) << "pick " << i << " at " << target.x << ", " << target.y;
    }
    const int draws = randomControl::drawCount();
    // Each attempt must draw both values even if x alone could rule the point out. An odd count
    // would also upset the even and odd split in the loop below and the attempt count taken from
    // draws / 2.
    ASSERT_EQ(draws % 2, 0);
    // The log holds a limited number of draws while drawCount goes on counting, so only the logged
    // part can be read back.
    const int logged = draws < randomControl::MAX_LOGGED_DRAWS ? draws : randomControl::MAX_LOGGED_DRAWS;
    for (int i = 0; i < logged; ++i) {
        const RandomDraw& d = randomControl::draw(i);
        if (i % 2 == 0) {
            EXPECT_EQ(d.min, 36000);
            EXPECT_EQ(d.max, 84000);
        } else {
            EXPECT_EQ(d.min, 0);
            EXPECT_EQ(d.max, 40000);
        }
    }
    // The trapezoid covers 280 / 480 of the box.
    const double successRate = static_cast<double>(PICKS) / (draws / 2);
    // The expected rate is 280 / 480 = 0.583, or about 3430 attempts for 2000 picks. The bounds
    // leave room for random spread but would catch a box or trapezoid of the wrong size.
    EXPECT_GT(successRate, 0.53);
    EXPECT_LT(successRate, 0.64);
}

// ---- steering ----------------------------------------------------------------------------------

TEST_F(EnemyTest, PickingATargetStartsSailingWithoutMoving)
{
    Entity& e = placeShip(ENEMY, 450.0f, 213.0f);
    e.state = STATE_PICK_TARGET;
    // The old target differs from the queued one in both coordinates, so the checks below prove
    // that both were overwritten. The new target lies 87 deeper than the ship, so a step taken in
    // the same frame would show in posZ.
    e.targetX = 600.0f;
    e.targetZ = 213.0f;
    const int values[] = {45000, 30000};
    randomControl::queueValues(values, 2);
    randomControl::clearLog();

    steerEnemy(ENEMY);

    EXPECT_EQ(e.state, STATE_SAILING);
    EXPECT_FLOAT_EQ(e.targetX, 450.0f);
    EXPECT_FLOAT_EQ(e.targetZ, 300.0f);
    EXPECT_FLOAT_EQ(e.posX, 450.0f);
    EXPECT_FLOAT_EQ(e.posZ, 213.0f);
    EXPECT_EQ(randomControl::drawCount(), 2);
}

// One frame of sailing: the fields ending in Before and the positions go in, the expect fields
// must come out. The heading flags are inputs too, because a frame without a depth step has to
// leave them alone.
struct SailCase {
    const char* name;
    float x, z, targetX, targetZ, depthScale;
    int upBefore, downBefore;
    float expectX, expectZ;
    int expectUp, expectDown;
};

// The step is 0.1 up to a truncated distance D of 130 and D / 800 + 0.1 beyond it, so D = 131
// gives 0.26375 and D = 800 gives 1.1. An axis moves only while its gap is more than 3, which is
// why a gap of 1 or 2 in these rows leaves that coordinate unchanged. Smaller z is nearer the
// viewer and sets headingDown.
const SailCase SAIL_CASES[] = {
    // D = 141: step 141 / 800 + 0.1; depth moves step x depthScale.
    {"far target: both axes, toward the viewer", 500.0f, 200.0f, 600.5f, 100.25f, 2.0f, 0, 0, 500.0f + 0.27625f,
     200.0f - 0.27625f * 2.0f, 0, 1},
    // 469.9 and 600.0 are 130.1 apart, but 469 and 600 are 131: the fast step.
    {"distance on truncated coordinates", 469.9f, 300.0f, 600.0f, 301.0f, 1.0f, 1, 0, 469.9f + 0.26375f, 300.0f, 1, 0},
    {"130 away is still the slow step", 470.0f, 300.0f, 600.0f, 300.0f, 1.0f, 0, 0, 470.1f, 300.0f, 0, 0},
    {"800 away steps 1.1", -200.0f, 300.0f, 600.0f, 300.0f, 1.0f, 0, 0, -198.9f, 300.0f, 0, 0},
    {"target on the left", 700.0f, 200.0f, 600.0f, 200.0f, 1.0f, 0, 0, 699.9f, 200.0f, 0, 0},
    {"away from the viewer sets headingUp", 600.0f, 100.0f, 601.0f, 200.0f, 3.0f, 0, 1, 600.0f, 100.3f, 1, 0},
    {"across only: heading flags keep their values", 550.0f, 200.0f, 600.0f, 202.0f, 1.0f, 0, 1, 550.1f, 200.0f, 0, 1},
    {"exactly 3 across: straight in depth", 597.0f, 250.0f, 600.0f, 150.0f, 1.0f, 1, 0, 597.0f, 249.9f, 0, 1},
};

TEST_F(EnemyTest, SailingStepsTowardTheTargetByTheDistanceRule)
{
    for (const SailCase& c : SAIL_CASES) {
        SCOPED_TRACE(c.name);
        Entity& e = placeShip(ENEMY, c.x, c.z, 50, c.depthScale);
        e.state = STATE_SAILING;
        e.targetX = c.targetX;
        e.targetZ = c.targetZ;
        // Several rows start with the flag opposite to the expected one, so both the setting of
        // one flag and the clearing of the other are seen.
        e.headingUp = c.upBefore;
        e.headingDown = c.downBefore;
        randomControl::clearLog();

        steerEnemy(ENEMY);

        EXPECT_EQ(e.state, STATE_SAILING);
        EXPECT_FLOAT_EQ(e.posX, c.expectX);
        EXPECT_FLOAT_EQ(e.posZ, c.expectZ);
        EXPECT_EQ(e.headingUp, c.expectUp);
        EXPECT_EQ(e.headingDown, c.expectDown);
        // A ship under way keeps its target, so sailing must not use up random values that later
        // draws would then miss.
        EXPECT_EQ(randomControl::drawCount(), 0);
    }
}

struct ArrivalCase {
    const char* name;
    float x, z, targetX, targetZ;
    bool arrives;
};

// Arrival needs a truncated distance below 5. Gaps of 3 and 3 give 4.24, cut to 4, while 4 and 3
// give exactly 5 and the ship sails on.
const ArrivalCase ARRIVAL_CASES[] = {
    {"3 and 3 away: distance 4", 597.0f, 203.0f, 600.0f, 200.0f, true},
    {"4 and 3 away: distance 5", 596.0f, 203.0f, 600.0f, 200.0f, false},
    // 3.9 and 3.9 are 5.5 apart, but 603 and 203 are only 4.2 from 600 and 200.
    {"truncated coordinates", 603.9f, 203.9f, 600.0f, 200.0f, true},
};

TEST_F(EnemyTest, ArrivingWithinFiveStartsLoiteringWithoutMoving)
{
    for (const ArrivalCase& c : ARRIVAL_CASES) {
        SCOPED_TRACE(c.name);
        Entity& e = placeShip(ENEMY, c.x, c.z);
        e.state = STATE_SAILING;
        e.targetX = c.targetX;
        e.targetZ = c.targetZ;
        randomControl::clearQueue();
        // An arriving ship takes this as its idle time. A ship still sailing leaves it in the
        // queue, which is why the loop clears the queue at the start of each case.
        randomControl::queueValue(150);
        randomControl::clearLog();

        steerEnemy(ENEMY);

        if (c.arrives) {
            EXPECT_EQ(e.state, STATE_LOITERING);
            EXPECT_EQ(e.idleTimer, 150);
            EXPECT_FLOAT_EQ(e.posX, c.x);
            EXPECT_FLOAT_EQ(e.posZ, c.z);
            expectRanges(drawnRanges(), {{100, 300}});
        } else {
            EXPECT_EQ(e.state, STATE_SAILING);
            // The across gap of 4 is above the limit of 3, so a ship that has not arrived must
            // have moved in x.
            EXPECT_NE(e.posX, c.x);
            EXPECT_EQ(randomControl::drawCount(), 0);
        }
    }
}

struct LoiterCase {
    const char* name;
    float drift;
    int idleBefore;
    int expectState;
    int expectIdle;
};

// The sine is about 0.84 at drift 1.0 and -0.76 at 4.0, which makes the sway about +0.17 and
// -0.15. The timer is counted down first and then compared, so 1 ends the wait in this very frame,
// and -3 comes out as 0, not -4.
const LoiterCase LOITER_CASES[] = {
    {"sways right while sin is positive", 1.0f, 5, STATE_LOITERING, 4},
    {"sways left while sin is negative", 4.0f, 5, STATE_LOITERING, 4},
    {"last frame picks a new target", 1.0f, 1, STATE_PICK_TARGET, 0},
    {"a timer already run out is set to 0", 1.0f, -3, STATE_PICK_TARGET, 0},
};

TEST_F(EnemyTest, LoiteringSwaysWithTheDriftClockAndCountsDown)
{
    for (const LoiterCase& c : LOITER_CASES) {
        SCOPED_TRACE(c.name);
        Entity& e = placeShip(ENEMY, 500.0f, 200.0f);
        e.state = STATE_LOITERING;
        e.idleTimer = c.idleBefore;
        clockDrift = c.drift;

        steerEnemy(ENEMY);

        // The sway is expected in every row, including those where the timer runs out, so the last
        // loitering frame still moves the ship.
        EXPECT_NEAR(e.posX, 500.0f + 0.2f * std::sin(c.drift), 1e-4f);
        EXPECT_FLOAT_EQ(e.posZ, 200.0f);
        EXPECT_EQ(e.state, c.expectState);
        EXPECT_EQ(e.idleTimer, c.expectIdle);
    }
}

TEST_F(EnemyTest, EnemySailsToItsTargetLoitersAndPicksAgain)
{
    Entity& e = placeShip(ENEMY, 500.0f, 200.0f);
    e.state = STATE_PICK_TARGET;
    clockDrift = 1.0f;
    const int values[] = {56000, 23000, 100};  // target (560, 230), then 100 frames of loitering
    randomControl::queueValues(values, 3);

    steerEnemy(ENEMY);
    ASSERT_EQ(e.state, STATE_SAILING);
    int sailingFrames = 0;
    // The frame limit turns a ship that never arrives into a failed assertion instead of an
    // endless loop.
    while (e.state == STATE_SAILING && sailingFrames < 2000) {
        steerEnemy(ENEMY);
        ++sailingFrames;
    }
    ASSERT_EQ(e.state, STATE_LOITERING);
    EXPECT_LT(truncatedDistance(e), 5);
    // The flags were last written while the ship still moved in depth. They must survive the long
    // stretch at the end where it only moves across.
    EXPECT_EQ(e.headingUp, 1);  // it sailed away from the viewer
    EXPECT_EQ(e.headingDown, 0);
    // 60 across and 30 in depth at 0.1 per frame: the depth arrives first, then straight across.
    EXPECT_GT(sailingFrames, 560);
    // Depth stops 3 short, at z 227, so arrival waits until x reaches about 557, where the gaps
    // are 3 and 3. That is 57 / 0.1, or about 570 frames.
    EXPECT_LT(sailingFrames, 600);

    const float arrivedX = e.posX;
    // These 99 frames take the timer from 100 to 1. The hundredth call, made separately below, is
    // the one that ends the wait.
    for (int frame = 1; frame < 100; ++frame) steerEnemy(ENEMY);
    EXPECT_EQ(e.state, STATE_LOITERING);
    EXPECT_EQ(e.idleTimer, 1);
    steerEnemy(ENEMY);
    EXPECT_EQ(e.state, STATE_PICK_TARGET);
    EXPECT_EQ(e.idleTimer, 0);
    // The drift clock stays at 1.0 because nothing here advances it, so all 100 sways add up in
    // the same direction, to about 16.8.
    EXPECT_NEAR(e.posX, arrivedX + 100 * 0.2f * std::sin(1.0f), 1e-2f);

    const int next[] = {70000, 35000};
    randomControl::queueValues(next, 2);
    steerEnemy(ENEMY);
    EXPECT_EQ(e.state, STATE_SAILING);
    EXPECT_FLOAT_EQ(e.targetX, 700.0f);
    EXPECT_FLOAT_EQ(e.targetZ, 350.0f);
}

struct BlockedCase {
    const char* name;
    int state;
    float x, z, targetX, targetZ;
    float blockerX, blockerZ;
    float expectX;
};

// Each blocker starts just beyond 65 across or 30 in depth, and the next step would bring it just
// inside. In the first row the gap of 65.3 would shrink to 64.95. The two axes are tried one after
// the other, so a refused depth step does not undo an across step already made.
const BlockedCase BLOCKED_CASES[] = {
    // Step 0.35 (D = 200): candidate 500.35 lies 64.95 from the blocker.
    {"sailing across into a ship", STATE_SAILING, 500.0f, 200.0f, 700.0f, 200.0f, 565.3f, 200.0f, 500.0f},
    // Step 0.1 in depth: candidate 200.1 lies 29.95 from the blocker.
    {"sailing in depth into a ship", STATE_SAILING, 500.0f, 200.0f, 502.0f, 300.0f, 500.0f, 230.05f, 500.0f},
    // The across step is clear (30.2 in depth) and is kept; the depth step (29.92) is refused.
    {"across clear, depth blocked", STATE_SAILING, 500.0f, 200.0f, 600.0f, 300.0f, 500.0f, 230.2f, 500.0f + 0.27625f},
    // The sway at clockDrift 1.0 would come to 64.93 from the blocker.
    {"loitering sway into a ship", STATE_LOITERING, 500.0f, 200.0f, 500.0f, 200.0f, 565.1f, 200.0f, 500.0f},
};

TEST_F(EnemyTest, AShipInTheWayMakesTheEnemyGiveUpItsTarget)
{
    for (const BlockedCase& c : BLOCKED_CASES) {
        SCOPED_TRACE(c.name);
        Entity& e = placeShip(ENEMY, c.x, c.z);
        e.state = c.state;
        e.targetX = c.targetX;
        e.targetZ = c.targetZ;
        // Giving up must not touch the timer. For the loitering row this also shows that a blocked
        // frame is not counted down.
        e.idleTimer = 50;
        e.headingDown = 1;
        placeShip(OTHER, c.blockerX, c.blockerZ);
        clockDrift = 1.0f;

        steerEnemy(ENEMY);

        EXPECT_EQ(e.state, STATE_PICK_TARGET);
        EXPECT_FLOAT_EQ(e.posX, c.expectX);
        EXPECT_FLOAT_EQ(e.posZ, c.z);
        EXPECT_EQ(e.idleTimer, 50);
        // Only a ship with more than 3 to go in depth gets as far as the heading flags. Its target
        // is farther away, so a completed step would have set headingUp; a refused one leaves both
        // flags at 0, although headingDown was 1 before.
        if (c.state == STATE_SAILING && std::fabs(c.z - c.targetZ) > 3.0f) {
            EXPECT_EQ(e.headingUp, 0);
            EXPECT_EQ(e.headingDown, 0);
        }
        // Frees the blocker, so the next case begins with the enemy alone until its own blocker is
        // placed.
        resetEntity(OTHER);
    }
}

// ---- fire --------------------------------------------------------------------------------------

struct LineUpCase {
    // The draws field says whether the enemy gets as far as rolling for a shot, not whether it
    // fires.
    const char* name;
    float x;
    int ammo;
    int crew;
    int shipSprite;
    bool draws;
};

// The player is at x 700.
const LineUpCase LINE_UP_CASES[] = {
    {"99 across", 799.0f, 4, 50, 3, true},
    {"100 across", 800.0f, 4, 50, 3, false},
    {"799.9 counts as 799", 799.9f, 4, 50, 3, true},
    {"600.5 counts as 600: 100 across", 600.5f, 4, 50, 3, false},
    {"99 across on the left", 601.0f, 4, 50, 3, true},
    {"no shot loaded", 700.0f, 0, 50, 3, false},
    {"no crew", 700.0f, 4, 0, 3, false},
    {"sinking with negative crew", 700.0f, 4, -10, 3, false},
    {"not a ship", 700.0f, 4, 50, -1, false},
};

TEST_F(EnemyTest, OnlyEnemiesLinedUpWithThePlayerDrawTheirChance)
{
    for (const LineUpCase& c : LINE_UP_CASES) {
        SCOPED_TRACE(c.name);
        // The pool is rebuilt for each case because rows change ammo, crew and shipSprite on the
        // same slot.
        resetPool();
        placeShip(1, 700.0f, 400.0f, 100);
        Entity& e = placeShip(ENEMY, c.x, 300.0f, c.crew);
        e.ammo = c.ammo;
        e.shipSprite = c.shipSprite;
        randomControl::clearQueue();
        randomControl::queueValue(1);  // not this frame
        randomControl::clearLog();

        updateEnemyFire();

        if (c.draws) {
            expectRanges(drawnRanges(), {{0, 200}});
        } else {
            EXPECT_EQ(randomControl::drawCount(), 0);
        }
        // The queued 1 means no shot, so a lined-up enemy must keep its ammunition as well.
        EXPECT_EQ(e.ammo, c.ammo);
    }
}

TEST_F(EnemyTest, ThePlayersOwnShipNeverFiresThroughEnemyFire)
{
    placeShip(1, 700.0f, 400.0f, 100);
    // The player is 0 across from itself and would pass the line-up test, and a 0 would make it
    // fire. Only skipping its slot keeps the draw count at zero.
    randomControl::queueValue(0);
    randomControl::clearLog();
    updateEnemyFire();
    EXPECT_EQ(randomControl::drawCount(), 0);
    randomControl::clearQueue();
}

TEST_F(EnemyTest, TwoLinedUpEnemiesEachDrawTheirOwnChanceInOneFrame)
{
    placeShip(1, 700.0f, 400.0f, 100);
    Entity& first = placeShip(ENEMY, 650.0f, 300.0f);
    Entity& second = placeShip(OTHER, 750.0f, 100.0f);
    const int values[] = {1, 0};
    randomControl::queueValues(values, 2);
    randomControl::clearLog();

    updateEnemyFire();

    // A shot may draw further values of its own, so the total is only bounded from below. The
    // first enemy does not fire, which is why the second entry is sure to be the other enemy's
    // chance.
    ASSERT_GE(randomControl::drawCount(), 2);
    EXPECT_EQ(randomControl::draw(0).max, 200);
    EXPECT_EQ(randomControl::draw(1).max, 200);
    EXPECT_EQ(first.ammo, 4);
    EXPECT_EQ(second.ammo, 3);  // fired
}

struct FireCase {
    const char* name;
    float playerZ;
    float enemyZ;
    bool light;
    bool towardViewer;
};

// Light or heavy depends on the truncated depth gap, with light below 200: 400 and 200.5 give 200
// and a heavy shot, although the exact gap is 199.5. The direction compares the exact depths
// instead, since 300.2 and 300.5 would be equal once truncated.
const FireCase FIRE_CASES[] = {
    {"199 in depth: light, away from the viewer", 400.0f, 201.0f, true, false},
    {"200 in depth: heavy", 400.0f, 200.0f, false, false},
    {"200.5 counts as 200: heavy", 400.0f, 200.5f, false, false},
    {"player nearer the viewer: toward it, heavy", 100.0f, 350.0f, false, true},
    {"player nearer the viewer: toward it, light", 100.0f, 250.0f, true, true},
    {"depth side compared untruncated: away", 300.5f, 300.2f, true, false},
    {"depth side compared untruncated: toward", 300.2f, 300.5f, true, true},
};

TEST_F(EnemyTest, ALinedUpEnemyFiresLightOrHeavyByDepthTowardThePlayersSide)
{
    for (const FireCase& c : FIRE_CASES) {
        SCOPED_TRACE(c.name);
        resetPool();
        placeShip(1, 700.0f, c.playerZ, 100);
        Entity& e = placeShip(ENEMY, 720.0f, c.enemyZ);
        randomControl::clearQueue();
        // Only the firing chance is scripted. It must be the first draw of the call for the 0 to
        // reach it.
        randomControl::queueValue(0);

        updateEnemyFire();

        EXPECT_EQ(e.ammo, 3);
        int shots = 0;
        for (const Entity& s : entities) {
            // The owner index picks out the shots, since the ships themselves are in the pool too.
            if (s.inUse == 0 || s.ownerIndex != ENEMY) continue;
            ++shots;
            EXPECT_EQ(s.glowKind == 2, !c.light);
            // Depth shrinks toward the viewer, so a shot in that direction has negative velZ.
            EXPECT_EQ(s.velZ < 0.0f, c.towardViewer);
        }
        EXPECT_EQ(shots, 1);
    }
}

}  // namespace
