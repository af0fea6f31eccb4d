/*
 * Checks how a ship is assembled from pool slots, how it gets one of a limited set of pictures,
 * and how ships block a spot on the ground. The fixture starts each test with the player's ship
 * already in the pool; tests that need exact slots or free pictures empty it first with resetPool.
 * A ship is recognised by a live root slot with a picture number, and its parts carry -1 there.
 * The picture search and the clearance check both read the pool directly, so many tests simply
 * write entity fields by hand.
 */
#include <vector>

#include "core/assets.h"
#include "game_fixture.h"
#include "layer_types.h"
#include "shell/flow.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

struct PartExpectation {
    const char* name;
    int slot;
    // Held as a pointer so that the texture id is read when the test runs, not when this table is
    // initialised.
    const Texture2D* texture;
    int frameWidth;
    int frameHeight;
    int frameCol;
    float offsetX;
    float offsetY;
    int state;
};

// The player's ship as the new-game reset assembles it on an empty pool.
const PartExpectation PLAYER_PARTS[] = {
    {"hull", 2, &hullTexture, 256, 128, 0, 0.0f, 0.0f, STATE_INERT},
    {"oar 0", 3, &oarTexture, 32, 32, 0, 58.0f, 99.0f, STATE_INERT},
    {"oar 1", 4, &oarTexture, 32, 32, 0, 82.0f, 99.0f, STATE_INERT},
    {"oar 2", 5, &oarTexture, 32, 32, 0, 106.0f, 99.0f, STATE_INERT},
    {"oar 3", 6, &oarTexture, 32, 32, 0, 130.0f, 99.0f, STATE_INERT},
    {"captain", 7, &spritesTexture, 16, 16, 2, 170.0f, 58.0f, STATE_INERT},
    {"cape", 8, &capeTexture, 16, 16, 0, 160.0f, 55.0f, STATE_FLYING},
};

class ShipsTest : public GameFixture {};

TEST_F(ShipsTest, PlayerShipAfterResetTakesSlotsOneToEightAndPictureZero)
{
    // The rest of the test addresses slots by number, so it stops here if the ship did not start
    // at slot 1.
    ASSERT_EQ(playerIndex, 1);
    const Entity& root = entities[1];
    EXPECT_EQ(root.inUse, 1);
    EXPECT_EQ(root.shipSprite, 0);
    EXPECT_EQ(root.crew, 100);
    EXPECT_EQ(root.ammo, 4);
    EXPECT_EQ(root.nextCannon, 0);
    EXPECT_EQ(root.state, STATE_FLYING);
    EXPECT_EQ(root.isShipPart, 0);
    EXPECT_EQ(root.tint, (Color{255, 255, 255, 255}));
    EXPECT_EQ(root.posX, 700.0f);
    EXPECT_EQ(root.posY, 0.0f);
    EXPECT_EQ(root.posZ, 400.0f);
    EXPECT_EQ(root.velX, 0.0f);
    EXPECT_EQ(root.velZ, 0.0f);
    EXPECT_EQ(root.hullIndex, 2);
    // Four oars are linked and the remaining links must be -1, which marks a link as unused.
    const int expectedOars[MAX_OAR_LINKS] = {3, 4, 5, 6, -1, -1};
    for (int i = 0; i < MAX_OAR_LINKS; ++i) EXPECT_EQ(root.oarIndex[i], expectedOars[i]) << "oar link " << i;
    EXPECT_EQ(root.captainIndex, 7);
    EXPECT_EQ(root.capeIndex, 8);

    for (const PartExpectation& p : PLAYER_PARTS) {
        SCOPED_TRACE(p.name);
        const Entity& part = entities[p.slot];
        EXPECT_EQ(part.inUse, 1);
        EXPECT_EQ(part.isShipPart, 1);
        EXPECT_EQ(part.shipSprite, -1);
        EXPECT_EQ(part.texture.id, p.texture->id);
        EXPECT_EQ(part.frameWidth, p.frameWidth);
        EXPECT_EQ(part.frameHeight, p.frameHeight);
        EXPECT_EQ(part.frameCol, p.frameCol);
        EXPECT_EQ(part.frameRow, 0);
        EXPECT_EQ(part.partOffsetX, p.offsetX);
        EXPECT_EQ(part.partOffsetY, p.offsetY);
        EXPECT_EQ(part.state, p.state);
        EXPECT_EQ(part.posX, 700.0f);
        EXPECT_EQ(part.posZ, 400.0f);
    }
    // The slot after the cape is still free, so the assembly took exactly eight.
    EXPECT_EQ(entities[9].inUse, 0);
    EXPECT_NE(hullTexture.id, shipTextures[0].id) << "hull parts use their own load, not picture 0";
}

TEST_F(ShipsTest, AssemblyTruncatesTheSpawnPointTowardZero)
{
    resetPool();
    // The negative coordinate tells truncation from rounding down: -12.7 must become -12, not -13.
    // The loop then expects the same whole position in the root and its seven parts.
    const int root = spawnShip(-12.7f, 3.9f, 250.99f);
    ASSERT_EQ(root, 1);
    for (int slot = root; slot <= root + 7; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(entities[slot].posX, -12.0f);
        EXPECT_EQ(entities[slot].posY, 3.0f);
        EXPECT_EQ(entities[slot].posZ, 250.0f);
    }
}

TEST_F(ShipsTest, AssemblyDrawsOneLifetimePerPieceAndNothingElse)
{
    // The reset has already drawn random numbers for the player's ship, so the log is cleared to
    // count this assembly alone: one draw for the root and one for each of seven parts.
    randomControl::clearLog();
    spawnShip(300.0f, 0.0f, 200.0f);
    ASSERT_EQ(randomControl::drawCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(randomControl::draw(i).min, 500);
        EXPECT_EQ(randomControl::draw(i).max, 1200);
    }
}

TEST_F(ShipsTest, FreeShipPictureIsTheLowestUnusedByALiveSlot)
{
    struct Case {
        std::vector<int> liveSprites;  // shipSprite values held by live slots
        std::vector<int> deadSprites;  // held by free slots, which do not count
        // The lowest number in 0..7 that no live slot holds, or -1 when all eight are taken.
        int expected;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{0}, {}, 1},
        {{0, 1, 3}, {}, 2},
        {{1, 2, 3, 4, 5, 6, 7}, {}, 0},
        {{0, 1}, {2}, 2},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {}, -1},
        {{0, -1, 8, 9999}, {}, 1},  // values outside 0..7 mark nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.liveSprites));
        // The pool must be emptied before each row, or the player's ship and the previous row
        // would still occupy pictures.
        resetPool();
        int slot = 100;
        for (int sprite : c.liveSprites) {
            entities[slot].inUse = 1;
            entities[slot++].shipSprite = sprite;
        }
        // These slots keep a picture number but are not live. In the row with 0 and 1 live and 2
        // dead, the answer is therefore 2.
        for (int sprite : c.deadSprites) entities[slot++].shipSprite = sprite;
        EXPECT_EQ(findFreeShipSprite(), c.expected);
    }
}

TEST_F(ShipsTest, ANinthShipGetsNoPicture)
{
    // The player's ship already holds a picture, so the loop starts at 1 and takes the remaining
    // ones. The next ship is still assembled, but with -1 as its picture.
    for (int i = 1; i < SHIP_TEXTURE_COUNT; ++i) spawnShip(100.0f * i, 0.0f, 100.0f);
    const int ninth = spawnShip(50.0f, 0.0f, 50.0f);
    EXPECT_EQ(entities[ninth].shipSprite, -1);
}

TEST_F(ShipsTest, ClearanceIsStrictlyWithin65AcrossAnd30InDepth)
{
    resetPool();
    constexpr int SHIP = 50;
    entities[SHIP].inUse = 1;
    entities[SHIP].shipSprite = 3;
    entities[SHIP].posX = 600.0f;
    entities[SHIP].posY = 500.0f;  // height plays no part
    entities[SHIP].posZ = 200.0f;

    struct Case {
        // The slot to leave out of the check, so that a ship does not block itself. Here 9999 and
        // -1 match no ship, and SHIP + 1 names a slot that is not one.
        int exclude;
        float x;
        float z;
        bool blocked;
    };
    // Both distances must be under their limits, and the limit itself is free: 664.9 is 64.9 away
    // and blocks, while 665 is exactly 65 away and does not.
    const Case cases[] = {
        {9999, 600.0f, 200.0f, true},  {9999, 664.9f, 200.0f, true},     {9999, 665.0f, 200.0f, false},
        {9999, 535.5f, 229.9f, true},  {9999, 535.0f, 200.0f, false},    {9999, 600.0f, 230.0f, false},
        {9999, 600.0f, 170.5f, true},  {9999, 600.0f, 170.0f, false},    {-1, 600.0f, 200.0f, true},
        {SHIP, 600.0f, 200.0f, false}, {SHIP + 1, 600.0f, 200.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exclude " << c.exclude << " at " << c.x << ", " << c.z);
        EXPECT_EQ(isBlockedByShip(c.exclude, c.x, c.z), c.blocked);
    }
}

TEST_F(ShipsTest, OnlyLiveShipRootsBlock)
{
    // Emptying the pool first makes the hand-written slot the only possible blocker, so each
    // result depends on the fields changed just before it.
    resetPool();
    constexpr int OTHER = 60;
    entities[OTHER].posX = 600.0f;
    entities[OTHER].posZ = 200.0f;

    entities[OTHER].inUse = 1;  // live but no picture: not a ship
    EXPECT_FALSE(isBlockedByShip(9999, 600.0f, 200.0f));

    entities[OTHER].shipSprite = 2;
    entities[OTHER].inUse = 0;  // a picture index on a free slot
    EXPECT_FALSE(isBlockedByShip(9999, 600.0f, 200.0f));

    entities[OTHER].inUse = 1;
    entities[OTHER].state = STATE_SINKING;  // a sinking ship still counts
    EXPECT_TRUE(isBlockedByShip(9999, 600.0f, 200.0f));

    // Excluding one ship does not hide another one standing on the spot.
    entities[70] = entities[OTHER];
    // Slot 70 is an exact copy on the same spot. The exclusion goes by slot number and not by
    // position, so the copy still blocks.
    EXPECT_TRUE(isBlockedByShip(OTHER, 600.0f, 200.0f));
}

}  // namespace
