/*
 * Checks what one call of fireCannon does to the pool, the ship, the shot counters and the sound
 * log. A call draws random numbers for a cloud of smoke, then for the shot and its sound, and the
 * fixture can queue those values beforehand so that positions, lifetimes and pitch come out known.
 * Because the queue is used up in order, the order of the draws is itself part of what is pinned.
 * The last test also runs updateEntities to follow a shot until it comes down.
 */
#include "sim/behaviour.h"
#include "sim/cannon.h"
#include "sim_fixture.h"

namespace {

constexpr int PLAYER_SLOT = 1;
// Slot 30 leaves the low slots free, so the smoke lands in slots 1 to 25 and the shot in slot 26.
constexpr int ENEMY_SLOT = 30;
constexpr int SMOKE_PUFFS = 25;
constexpr int DRAWS_PER_SMOKE = 5;
// 25 x 5 + 3 = 128: draws 0 to 124 are smoke, 125 is the shot's lifetime, 126 its spin and 127 the
// pitch.
constexpr int SHOT_DRAWS = SMOKE_PUFFS * DRAWS_PER_SMOKE + 3;

class CannonTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        Entity& enemy = placeShip(ENEMY_SLOT);
        enemy.posX = 600.0f;
        enemy.posZ = 200.0f;
    }

    static Entity& placeShip(int slot)
    {
        // A ship root in the flying state with no velocity stands still, as the player's does.
        Entity& ship = placeRecord(slot, STATE_FLYING);
        ship.shipSprite = slot == PLAYER_SLOT ? 0 : 1;
        ship.ammo = 4;
        return ship;
    }

    // Smoke puff k: x jitter k x 1000 (k / 10 across), no height or speed jitter, lifetime
    // 1000 + k; then the shot's lifetime, its spin and the sound's pitch.
    static void queueShotDraws(int lifetime, int spin, int pitch)
    {
        for (int k = 0; k < SMOKE_PUFFS; ++k) {
            const int puff[DRAWS_PER_SMOKE] = {k * 1000, 0, 0, 1000 + k, 0};
            randomControl::queueValues(puff, DRAWS_PER_SMOKE);
        }
        const int shot[] = {lifetime, spin, pitch};
        randomControl::queueValues(shot, 3);
    }

    // Gives the lowest used slot owned by the shooter, or -1. With two shots of one ship in the
    // pool it cannot tell them apart, so a test that fires repeatedly must clear the pool or let
    // the first shot land.
    static int findShot(int shooter)
    {
        for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
            if (entities[slot].inUse != 0 && entities[slot].ownerIndex == shooter) return slot;
        }
        return -1;
    }
};

TEST_F(CannonTest, DrawsTwentyFiveSmokePuffsThenTheShotThenItsSpinThenThePitch)
{
    entities[ENEMY_SLOT].nextCannon = 3;
    queueShotDraws(901, 37, 150);
    fireCannon(ENEMY_SLOT, true, false);

    ASSERT_EQ(randomControl::drawCount(), SHOT_DRAWS);
    const int smokeRanges[DRAWS_PER_SMOKE][2] = {{0, 80000}, {0, 10000}, {0, 40000}, {500, 1200}, {0, 40000}};
    // The five ranges repeat for each puff, so the remainder of the draw number picks the row.
    for (int i = 0; i < SMOKE_PUFFS * DRAWS_PER_SMOKE; ++i) {
        EXPECT_EQ(randomControl::draw(i).min, smokeRanges[i % DRAWS_PER_SMOKE][0]) << "draw " << i;
        EXPECT_EQ(randomControl::draw(i).max, smokeRanges[i % DRAWS_PER_SMOKE][1]) << "draw " << i;
    }
    EXPECT_EQ(randomControl::draw(125).min, 500);
    EXPECT_EQ(randomControl::draw(126).min, -50);
    EXPECT_EQ(randomControl::draw(126).max, 50);
    EXPECT_EQ(randomControl::draw(127).min, 0);
    EXPECT_EQ(randomControl::draw(127).max, 200);

    // Smoke from cannon 3, at x 600 + 7 - 4 plus its jitter.
    for (int k = 0; k < SMOKE_PUFFS; ++k) {
        const Entity& puff = entities[1 + k];
        EXPECT_EQ(puff.texture.id, smokeTexture.id) << "puff " << k;
        EXPECT_EQ(puff.lifetime, 1000 + k) << "puff " << k;
        // The jitter is the draw divided by 10000 and the position is cut to a whole number: puff
        // 24 draws 24000, gives 2.4 and lands on 605.
        EXPECT_EQ(puff.posX, static_cast<float>(603 + k / 10)) << "puff " << k;
    }
    const int shot = findShot(ENEMY_SLOT);
    ASSERT_EQ(shot, 1 + SMOKE_PUFFS);
    EXPECT_EQ(entities[shot].lifetime, 901);
    // The spin is a tenth of its draw, so the range -50 to 50 means -5 to 5.
    EXPECT_FLOAT_EQ(entities[shot].spin, 3.7f);
    EXPECT_EQ(entities[shot].posX, 607.0f) << "cannon 3 sits 7 right of the ship's centre";
}

TEST_F(CannonTest, HeavyAndLightShotsLeaveFromTheCannonAboveTheShip)
{
    struct Case {
        const char* name;
        bool light;
        bool towardViewer;
        const Texture2D* texture;
        int glowKind;
        float velY;
        float velZ;
    };
    const Case cases[] = {
        {"heavy, away", false, false, &pumpkinAltTexture, 2, 5.0f, 1.5f},
        {"light, away", true, false, &pumpkinTexture, 0, 2.0f, 1.5f},
        {"heavy, toward the viewer", false, true, &pumpkinAltTexture, 2, 5.0f, -1.5f},
        {"light, toward the viewer", true, true, &pumpkinTexture, 0, 2.0f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shot of the case before has the same owner, and findShot could return it instead of
        // the new one. The ship is kept, since it fires again.
        for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
            if (slot != ENEMY_SLOT) resetEntity(slot);
        }
        Entity& ship = entities[ENEMY_SLOT];
        // Each shot moves the ship on to its next cannon, so cannon 0 has to be chosen again. The
        // fractions in the position below show that the shot starts on whole numbers: 3.7 plus 20
        // gives 23.
        ship.nextCannon = 0;
        ship.posX = 600.9f;
        ship.posY = 3.7f;
        ship.posZ = 150.6f;
        fireCannon(ENEMY_SLOT, c.light, c.towardViewer);
        const int slot = findShot(ENEMY_SLOT);
        ASSERT_NE(slot, -1);
        const Entity& shot = entities[slot];
        EXPECT_EQ(shot.texture.id, c.texture->id);
        EXPECT_EQ(shot.glowKind, c.glowKind);
        EXPECT_EQ(shot.posX, 586.0f) << "cannon 0: 14 left of the centre, truncated";
        EXPECT_EQ(shot.posY, 23.0f);
        EXPECT_EQ(shot.posZ, 150.0f);
        EXPECT_EQ(shot.velX, 0.0f);
        EXPECT_EQ(shot.velY, c.velY);
        EXPECT_EQ(shot.velZ, c.velZ);
        EXPECT_EQ(shot.frameWidth, 32);
        EXPECT_EQ(shot.frameHeight, 32);
        EXPECT_EQ(shot.state, STATE_FLYING);
        EXPECT_EQ(shot.hasGravity, 1);
        EXPECT_EQ(shot.alpha, 1.0f);
        EXPECT_EQ(shot.rotation, 0.0f);
        EXPECT_EQ(shot.tint.a, 255);
    }
}

TEST_F(CannonTest, CannonsTakeTurnsAndEachShotUsesOneLoad)
{
    struct Case {
        int nextCannon;
        int ammo;
        int nextAfter;
        int ammoAfter;
    };
    // fireCannon leaves the ammo check to its callers.
    const Case cases[] = {{0, 4, 1, 3}, {1, 4, 2, 3}, {2, 1, 3, 0}, {3, 10, 0, 9}, {0, 0, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextCannon);
        Entity& ship = entities[ENEMY_SLOT];
        ship.nextCannon = c.nextCannon;
        ship.ammo = c.ammo;
        fireCannon(ENEMY_SLOT, true, false);
        EXPECT_EQ(ship.nextCannon, c.nextAfter);
        EXPECT_EQ(ship.ammo, c.ammoAfter);
    }
}

TEST_F(CannonTest, ShotSoundFadesWithTheShootersDepthAndTakesTheLastDrawAsPitch)
{
    // A fatal failure inside a helper only returns from the helper, so this wrapper is what ends
    // the test.
    ASSERT_NO_FATAL_FAILURE(requireSounds());
    struct Case {
        const char* name;
        bool light;
        float posZ;
        float volume;
        int pitchDraw;
        float pitch;
    };
    // Volume falls by 0.0015 per unit of depth from 0.75: at 400 it is 0.75 - 0.6 = 0.15, while at
    // -100 the 0.9 is capped to 0.75. Pitch is 0.8 plus a thousandth of the draw, so 150 gives
    // 0.95.
    const Case cases[] = {
        {"light at depth 0", true, 0.0f, 0.75f, 0, 0.8f},
        {"heavy at depth 400", false, 400.0f, 0.15f, 200, 1.0f},
        {"light at depth 200", true, 200.0f, 0.45f, 150, 0.95f},
        {"heavy before the near edge is capped", false, -100.0f, 0.75f, 37, 0.837f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves this case's shot as the log's only entry, which the count of 1 and the index 0
        // rely on.
        headless::clearSoundLog();
        entities[ENEMY_SLOT].posZ = c.posZ;
        queueShotDraws(700, 0, c.pitchDraw);
        fireCannon(ENEMY_SLOT, c.light, false);
        ASSERT_EQ(headless::soundCallCount(), 1);
        const SoundCall& played = headless::soundCall(0);
        EXPECT_EQ(played.soundId, sounds[c.light ? SOUND_004_LIGHT_SHOT : SOUND_005_HEAVY_SHOT].id);
        EXPECT_FLOAT_EQ(played.volume, c.volume);
        EXPECT_FLOAT_EQ(played.pitch, c.pitch);
    }
}

TEST_F(CannonTest, OnlyThePlayersShotsAreCounted)
{
    placeShip(PLAYER_SLOT);
    playerIndex = PLAYER_SLOT;
    // The enemy fires one shot of each kind first, so either counter would show it if the shooter
    // were not compared with the player.
    fireCannon(ENEMY_SLOT, true, false);
    fireCannon(ENEMY_SLOT, false, true);
    EXPECT_EQ(lightShotsFired, 0);
    EXPECT_EQ(heavyShotsFired, 0);
    fireCannon(PLAYER_SLOT, true, false);
    EXPECT_EQ(lightShotsFired, 1);
    EXPECT_EQ(heavyShotsFired, 0);
    fireCannon(PLAYER_SLOT, false, false);
    fireCannon(PLAYER_SLOT, false, true);
    EXPECT_EQ(lightShotsFired, 1);
    EXPECT_EQ(heavyShotsFired, 2);
}

// The heavy shot stays up more than twice as long at the same depth speed: the long-range shot.
TEST_F(CannonTest, ShotFromAShipAtHeightZeroLandsOnItsFrameAtItsRange)
{
    struct Case {
        const char* name;
        bool light;
        int framesInTheAir;
        float landingZ;
    };
    // Depth grows by 1.5 a frame from the ship's z of 200: 103 frames add 154.5 and 48 frames add
    // 72.
    const Case cases[] = {{"heavy", false, 103, 354.5f}, {"light", true, 48, 272.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fireCannon(ENEMY_SLOT, c.light, false);
        const int slot = findShot(ENEMY_SLOT);
        ASSERT_NE(slot, -1);
        int frames = 0;
        float lastZ = 0.0f;
        // The shot is gone once its slot no longer answers to the shooter. The limit of 500 frames
        // ends the loop if it never lands.
        while (findShot(ENEMY_SLOT) == slot && frames < 500) {
            lastZ = entities[slot].posZ;
            updateEntities();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesInTheAir);
        // lastZ was read before the final update, so one more step of 1.5 gives the landing place.
        EXPECT_NEAR(lastZ + 1.5f, c.landingZ, 1e-3f);
    }
}

}  // namespace
