/*
 * Checks the dust and smoke puffs that a ship gives off. Each test feeds chosen values to the
 * random queue or sets heading and keys, calls an emitter for the entity in slot 20, and reads the
 * new puff from the lowest free slot, 1. The log of drawn ranges fixes the order of the draws as
 * well, so moving a draw inside an emitter fails a test even if the puff looks the same.
 */
#include "sim/emitters.h"
#include "sim_fixture.h"

namespace {

constexpr int SOURCE_SLOT = 20;

class EmittersTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        Entity& source = placeRecord(SOURCE_SLOT, STATE_FLYING);
        source.shipSprite = 2;
        // The fractions are deliberate: puffs start from the truncated position, so a wake puff
        // gets height 7 from 7.5 and depth 120 from 120.7.
        source.posX = 300.5f;
        source.posY = 7.5f;
        source.posZ = 120.7f;
    }
};

TEST_F(EmittersTest, WakePuffTrailsTheShipAndDrawsOnlyItsSizeAfterAllocating)
{
    // Here the lifetime draw comes first and takes 777; the size draw follows and takes 20000. In
    // the other two emitters three draws come before the lifetime.
    const int values[] = {777, 20000};
    randomControl::queueValues(values, 2);
    emitWake(SOURCE_SLOT, false);

    const Entity& p = entities[1];
    ASSERT_EQ(p.inUse, 1);
    EXPECT_EQ(p.state, STATE_PUFF_GROW);
    EXPECT_EQ(p.texture.id, dustTexture.id);
    EXPECT_EQ(p.frameWidth, 32);
    EXPECT_EQ(p.frameHeight, 64);
    EXPECT_EQ(p.frameCol, 0);
    EXPECT_EQ(p.hasGravity, 0);
    EXPECT_EQ(p.posX, 320.0f);
    EXPECT_EQ(p.posY, 7.0f);
    EXPECT_EQ(p.posZ, 120.0f);
    EXPECT_FLOAT_EQ(p.velX, -1.95f);
    EXPECT_EQ(p.velY, 0.0f);
    EXPECT_EQ(p.velZ, 0.0f);
    EXPECT_EQ(p.lifetime, 777);
    EXPECT_EQ(p.scale, 0.25f);
    EXPECT_FLOAT_EQ(p.scaleMax, 0.55f);
    EXPECT_FLOAT_EQ(p.scaleGrow, 0.05f);
    EXPECT_FLOAT_EQ(p.scaleShrink, 0.02f);
    EXPECT_EQ(p.alpha, 1.0f);
    expectRanges(drawnRanges(), {{500, 1200}, {0, 40000}});
}

TEST_F(EmittersTest, SinkDustDrawsItsOffsetsAndBirthSizeBeforeAllocating)
{
    struct Case {
        const char* name;
        // From the source at 300, x runs from 280 to 335 as the draw goes from 0 to 55. Depth
        // falls as its draw grows: 105 - 10000 / 1000 = 95. The last value runs against the row
        // names, with 0 giving scaleMax 0.45 and 60000 giving 0.45 + 0.6 = 1.05.
        int values[5];  // x offset, depth offset, birth scale, lifetime, scaleMax
        float posX;
        float posZ;
        float scale;
        float scaleMax;
    };
    const Case cases[] = {
        {"largest draws", {55, 10000, 40000, 601, 0}, 335.0f, 95.0f, 0.75f, 0.45f},
        {"smallest draws", {0, 0, 0, 602, 60000}, 280.0f, 105.0f, 0.65f, 1.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        randomControl::clearLog();
        randomControl::queueValues(c.values, 5);
        emitSinkDust(SOURCE_SLOT);
        const Entity& p = entities[1];
        EXPECT_EQ(p.state, STATE_PUFF_GROW);
        EXPECT_EQ(p.texture.id, dustTexture.id);
        EXPECT_EQ(p.frameWidth, 32);
        EXPECT_EQ(p.frameHeight, 64);
        EXPECT_EQ(p.posX, c.posX);
        EXPECT_EQ(p.posY, 1.0f) << "sinking dust starts at height 1 whatever the source's height";
        EXPECT_EQ(p.posZ, c.posZ);
        EXPECT_EQ(p.velX, -1.0f);
        EXPECT_EQ(p.velZ, 0.0f);
        EXPECT_FLOAT_EQ(p.scale, c.scale);
        EXPECT_FLOAT_EQ(p.scaleMax, c.scaleMax);
        EXPECT_FLOAT_EQ(p.scaleGrow, 0.07f);
        EXPECT_FLOAT_EQ(p.scaleShrink, 0.04f);
        EXPECT_EQ(p.lifetime, c.values[3]);
        expectRanges(drawnRanges(), {{0, 55}, {0, 10000}, {0, 40000}, {500, 1200}, {0, 60000}});
        // Frees slot 1 so that the next row's puff lands there again. The lifetimes differ between
        // rows, so a stale puff would be noticed.
        resetEntity(1);
    }
}

TEST_F(EmittersTest, SmokeBurstsFromTheFiringCannonWithItsJitter)
{
    struct Case {
        const char* name;
        // Neighbouring cannons are 7 apart along the ship: the same draws give x 286, 293, 300 and
        // 307.
        int cannon;
        // For cannon 0, x is 282 + draw / 10000, so 40000 gives 286. Height is 22 + draw / 1000,
        // velX is -0.5 - draw / 100000 and scaleMax is 0.35 + draw / 100000; a draw of 20000 thus
        // gives velX -0.7.
        int values[5];  // x jitter, height jitter, velX jitter, lifetime, scaleMax
        float posX;
        float posY;
        float velX;
        float scaleMax;
    };
    const Case cases[] = {
        {"cannon 0", 0, {40000, 5000, 20000, 801, 40000}, 286.0f, 27.0f, -0.7f, 0.75f},
        {"cannon 1", 1, {40000, 5000, 20000, 802, 40000}, 293.0f, 27.0f, -0.7f, 0.75f},
        {"cannon 2", 2, {40000, 5000, 20000, 803, 40000}, 300.0f, 27.0f, -0.7f, 0.75f},
        {"cannon 3", 3, {40000, 5000, 20000, 804, 40000}, 307.0f, 27.0f, -0.7f, 0.75f},
        {"smallest jitter", 0, {0, 0, 0, 805, 0}, 282.0f, 22.0f, -0.5f, 0.35f},
        {"largest jitter", 0, {80000, 10000, 40000, 806, 20000}, 290.0f, 32.0f, -0.9f, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        randomControl::clearLog();
        randomControl::queueValues(c.values, 5);
        emitSmoke(SOURCE_SLOT, c.cannon, false);
        const Entity& p = entities[1];
        EXPECT_EQ(p.state, STATE_PUFF_GROW);
        EXPECT_EQ(p.texture.id, smokeTexture.id);
        EXPECT_EQ(p.frameWidth, 32);
        EXPECT_EQ(p.frameHeight, 32);
        EXPECT_EQ(p.posX, c.posX);
        EXPECT_EQ(p.posY, c.posY);
        EXPECT_EQ(p.posZ, 120.0f);
        EXPECT_FLOAT_EQ(p.velX, c.velX);
        EXPECT_EQ(p.velY, 1.0f);
        EXPECT_EQ(p.scale, 0.25f);
        EXPECT_FLOAT_EQ(p.scaleMax, c.scaleMax);
        EXPECT_FLOAT_EQ(p.scaleGrow, 0.08f);
        EXPECT_FLOAT_EQ(p.scaleShrink, 0.01f);
        EXPECT_FLOAT_EQ(p.alpha, 0.995f);
        EXPECT_EQ(p.lifetime, c.values[3]);
        expectRanges(drawnRanges(), {{0, 80000}, {0, 10000}, {0, 40000}, {500, 1200}, {0, 40000}});
        resetEntity(1);
    }
}

// The player's puffs follow the arrow keys held at that moment; everyone else's follow the heading.
TEST_F(EmittersTest, WakeAndSmokeDriftInDepthWithTheHeading)
{
    struct Case {
        const char* name;
        bool isPlayer;
        // Other ships drift at -0.4 without a heading, -0.2 going up and -0.6 going down. Down
        // wins when both flags are set, as it does when the player holds both keys.
        int headingUp;
        int headingDown;
        bool downKey;
        bool upKey;
        bool followHeading;
        // The player's drift is stronger: -1.2 with down held, 0 with up, -0.4 with neither. A
        // puff that does not follow the heading also gets 0.
        float velZ;
    };
    const Case cases[] = {
        {"ship heading down", false, 1, 1, false, false, true, -0.6f},
        {"ship heading up", false, 1, 0, false, false, true, -0.2f},
        {"ship without heading", false, 0, 0, false, false, true, -0.4f},
        {"other ships ignore the keys", false, 0, 0, true, false, true, -0.4f},
        {"player holding down", true, 0, 0, true, false, true, -1.2f},
        {"player holding down and up", true, 0, 0, true, true, true, -1.2f},
        {"player holding up", true, 0, 0, false, true, true, 0.0f},
        {"player: keys, not flags", true, 0, 1, false, false, true, -0.4f},
        {"player not following", true, 0, 0, true, false, false, 0.0f},
        {"ship not following", false, 0, 1, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity& source = entities[SOURCE_SLOT];
        source.headingUp = c.headingUp;
        source.headingDown = c.headingDown;
        // With -1 no slot is the player's, so the source is treated as another ship.
        playerIndex = c.isPlayer ? SOURCE_SLOT : -1;
        headless::setKeyDown(KEY_DOWN, c.downKey);
        headless::setKeyDown(KEY_UP, c.upKey);
        emitWake(SOURCE_SLOT, c.followHeading);
        emitSmoke(SOURCE_SLOT, 0, c.followHeading);
        // Nothing is freed between the two calls, so the wake puff is in slot 1 and the smoke in
        // slot 2. No values are queued, as velZ has no random part.
        EXPECT_EQ(entities[1].velZ, c.velZ) << "wake";
        EXPECT_EQ(entities[2].velZ, c.velZ) << "smoke";
        resetEntity(1);
        resetEntity(2);
    }
}

}  // namespace
