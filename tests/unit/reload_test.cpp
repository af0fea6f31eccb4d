/*
 * Checks how reloadCannons refills ammo over time, one call standing for one frame. The fixture
 * empties the pool, and each test places its own ship records, runs a number of frames and reads
 * ammo and reloadTimer back from the same slots.
 */
#include "pool_records.h"
#include "sim/reload.h"

namespace {

constexpr int SHIP = 9;

class ReloadTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        resetPool();
    }
};

void reloadFrames(int n)
{
    for (int i = 0; i < n; ++i) reloadCannons();
}

TEST_F(ReloadTest, ANewShipLoadsOneShotEvery61FramesUpToTen)
{
    Entity& ship = placeShip(SHIP, 400.0f, 200.0f);
    ASSERT_EQ(ship.ammo, 4);

    reloadFrames(60);
    EXPECT_EQ(ship.ammo, 4);
    reloadFrames(1);
    EXPECT_EQ(ship.ammo, 5);
    EXPECT_EQ(ship.reloadTimer, 0);

    // A shot arrives on every 61st frame, so the sixth, which takes the stock from 4 to 10, is due
    // at frame 6 x 61 = 366. Stopping at 365 shows it does not come early.
    reloadFrames(365 - 61);
    EXPECT_EQ(ship.ammo, 9);
    reloadFrames(1);
    EXPECT_EQ(ship.ammo, 10);

    reloadFrames(5000);
    EXPECT_EQ(ship.ammo, 10);
    EXPECT_EQ(ship.reloadTimer, 0);
}

struct ReloadCase {
    const char* name;
    int ammo;
    int timer;
    int frames;
    int expectAmmo;
    int expectTimer;
};

// The timer must pass 60 to load a shot. From 30, 30 frames bring it to 60 with nothing loaded;
// the 31st loads one and sets it back to 0.
const ReloadCase RELOAD_CASES[] = {
    {"last shot fired with the timer at 30: 30 frames are not enough", 0, 30, 30, 0, 60},
    {"last shot fired with the timer at 30: back 31 frames later", 0, 30, 31, 1, 0},
    {"a full stock does not count", 10, 0, 100, 10, 0},
    {"a fired shot counts again from 0", 9, 0, 61, 10, 0},
};

TEST_F(ReloadTest, TheTimerRunsOnlyBelowAFullStock)
{
    for (const ReloadCase& c : RELOAD_CASES) {
        SCOPED_TRACE(c.name);
        Entity& ship = placeShip(SHIP, 400.0f, 200.0f);
        ship.ammo = c.ammo;
        ship.reloadTimer = c.timer;
        reloadFrames(c.frames);
        EXPECT_EQ(ship.ammo, c.expectAmmo);
        EXPECT_EQ(ship.reloadTimer, c.expectTimer);
    }
}

TEST_F(ReloadTest, EveryShipReloadsSinkingOnesTooButNothingElse)
{
    Entity& player = placeShip(1, 700.0f, 400.0f, 100);
    Entity& wreck = placeShip(SHIP, 400.0f, 200.0f, -10);
    wreck.state = STATE_SINKING;
    player.ammo = 0;
    wreck.ammo = 0;
    // A record that is not a ship, and a freed ship record: neither is touched.
    Entity& debris = placeLoot(20, 300.0f, 5.0f, 100.0f, STATE_FLYING);
    debris.ammo = 2;
    Entity& freed = placeShip(21, 100.0f, 100.0f);
    freed.ammo = 2;
    // Cleared by hand instead of resetting the slot, so the record still looks like a ship in
    // every other field and only inUse can keep it from reloading.
    freed.inUse = 0;

    reloadFrames(61);

    EXPECT_EQ(player.ammo, 1);
    EXPECT_EQ(wreck.ammo, 1);
    EXPECT_EQ(debris.ammo, 2);
    EXPECT_EQ(debris.reloadTimer, 0);
    EXPECT_EQ(freed.ammo, 2);
    EXPECT_EQ(freed.reloadTimer, 0);
}

}  // namespace
