/*
 * Pins down what the entity pool writes and what it leaves alone when a slot is allocated or
 * reset. Allocation takes the lowest free slot from 1 up and falls back to slot 0, and both
 * operations leave some fields with their old contents, so callers have to know which ones to fill
 * in themselves. To make that visible, the tests first fill a slot with a junk pattern and then
 * compare it field by field. The fixture empties the pool before each test, and the tests that
 * need a full pool mark slots live by hand.
 */
#include <cstring>

#include "core/assets.h"
#include "game_fixture.h"
#include "world/entity.h"

namespace {

// Repeated over four bytes this gives a large finite float and a large positive int, neither of
// which the pool writes. A pattern that came out as NaN would not do, because NaN never equals
// itself and the checks for untouched fields would fail.
constexpr unsigned char JUNK_BYTE = 0x5A;

// The fields allocation must leave as it found them.
constexpr float Entity::*FLOATS_ALLOC_LEAVES[] = {
    &Entity::partOffsetX, &Entity::partOffsetY, &Entity::targetX,      &Entity::targetZ,
    &Entity::spin,        &Entity::shake,       &Entity::sinkProgress, &Entity::scaleMax,
    &Entity::scale,       &Entity::scaleGrow,   &Entity::scaleShrink,
};
// Pointers to members carry the field type, so the int, float and byte fields need separate lists.
// A new Entity field belongs in one of them or among the values checked after allocation;
// otherwise no test covers it.
constexpr int Entity::*INTS_ALLOC_LEAVES[] = {
    &Entity::frameWidth,  &Entity::frameHeight,  &Entity::flipX,      &Entity::shipSprite,  &Entity::crew,
    &Entity::nextCannon,  &Entity::ammo,         &Entity::candy,      &Entity::hullIndex,   &Entity::oarPhase,
    &Entity::oarStroke,   &Entity::captainIndex, &Entity::capeIndex,  &Entity::reloadTimer, &Entity::headingUp,
    &Entity::headingDown, &Entity::idleTimer,    &Entity::heldUp,     &Entity::heldDown,    &Entity::heldLeft,
    &Entity::heldRight,   &Entity::heavyLatch,   &Entity::lightLatch,
};
constexpr unsigned char Entity::*FLAGS_ALLOC_LEAVES[] = {&Entity::auraBlink, &Entity::hasGravity, &Entity::isShipPart};

void markLive(int first, int last)
{
    // Only inUse is set and both ends are included. That is enough for the allocator to pass over
    // the slots.
    for (int slot = first; slot <= last; ++slot) entities[slot].inUse = 1;
}

Entity junkEntity()
{
    Entity junk;
    // Filling by bytes reaches every field, including any added later, which setting them by name
    // would not.
    std::memset(&junk, JUNK_BYTE, sizeof junk);
    return junk;
}

void expectSameTexture(const Texture2D& actual, const Texture2D& expected)
{
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

class PoolTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The two textures the pool writes must be real, distinct loads or the checks below
        // could not tell them apart.
        ASSERT_NE(pumpkinTexture.id, 0u);
        ASSERT_NE(spritesTexture.id, 0u);
        ASSERT_NE(pumpkinTexture.id, spritesTexture.id);
        resetPool();
    }
};

TEST_F(PoolTest, HandsOutTheLowestFreeSlotFromOne)
{
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 2);
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 3);
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 4);
    // Slot 2 is freed while 1, 3 and 4 are live. The next allocation must go back to it before
    // moving on to 5, which rules out a cursor that only moves forward.
    resetEntity(2);
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 2);
    EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), 5);
    EXPECT_EQ(entities[0].inUse, 0) << "slot 0 stays free while other slots are";
}

TEST_F(PoolTest, OnlyFreeSlotIsTakenWhereverItIs)
{
    struct Case {
        int freeSlot;
        int expected;
    };
    const Case cases[] = {
        {1, 1}, {512, 512}, {1023, 1023}, {0, 0},  // slots 1 to 1023 all live
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSlot);
        resetPool();
        markLive(1, MAX_ENTITIES - 1);
        // For the last case this changes nothing, as slot 0 is already free. With 1 to 1023 taken
        // it is then the only choice left.
        entities[c.freeSlot].inUse = 0;
        EXPECT_EQ(allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f), c.expected);
    }
}

TEST_F(PoolTest, FullPoolOverwritesSlotZeroInPlace)
{
    markLive(1, MAX_ENTITIES - 1);
    // This first call takes slot 0 while it is still free. The second one below finds it live and
    // must return it all the same, so a full pool never reports failure but replaces whatever is
    // there.
    EXPECT_EQ(allocEntity(10, 20, 30, 3, 1.0f, 2.0f, 3.0f), 0);
    // The texture and state set here must be replaced by the second allocation, while the tint,
    // frame size and shipSprite must come through it.
    entities[0].tint = Color{10, 20, 30, 40};
    entities[0].frameWidth = 64;
    entities[0].frameHeight = 32;
    entities[0].texture = capeTexture;
    entities[0].state = STATE_SINKING;
    entities[0].shipSprite = 5;

    EXPECT_EQ(allocEntity(40, 50, 60, 7, 4.0f, 5.0f, 6.0f), 0);
    const Entity& e = entities[0];
    EXPECT_EQ(e.posX, 40.0f);
    EXPECT_EQ(e.posY, 50.0f);
    EXPECT_EQ(e.posZ, 60.0f);
    EXPECT_EQ(e.velX, 4.0f);
    EXPECT_EQ(e.velY, 5.0f);
    EXPECT_EQ(e.velZ, 6.0f);
    EXPECT_EQ(e.frameCol, 7);
    EXPECT_EQ(e.state, STATE_FLYING);
    expectSameTexture(e.texture, spritesTexture);
    // What the first object left outside the allocation's fields survives.
    EXPECT_EQ(e.tint.r, 10);
    EXPECT_EQ(e.tint.a, 40);
    EXPECT_EQ(e.frameWidth, 64);
    EXPECT_EQ(e.frameHeight, 32);
    EXPECT_EQ(e.shipSprite, 5);
}

TEST_F(PoolTest, AllocationWritesItsFieldsAndNothingElse)
{
    const Entity junk = junkEntity();
    entities[1] = junk;
    // The junk pattern leaves inUse nonzero, which would make the slot count as live and send the
    // allocation to slot 2.
    entities[1].inUse = 0;
    // Becomes the lifetime, the one allocated field that is drawn and not passed in or fixed.
    randomControl::queueValue(777);

    ASSERT_EQ(allocEntity(7, -3, 250, 4, 0.5f, -1.25f, 2.0f), 1);
    const Entity& e = entities[1];
    expectSameTexture(e.texture, spritesTexture);
    EXPECT_EQ(e.posX, 7.0f);
    EXPECT_EQ(e.posY, -3.0f);
    EXPECT_EQ(e.posZ, 250.0f);
    EXPECT_EQ(e.velX, 0.5f);
    EXPECT_EQ(e.velY, -1.25f);
    EXPECT_EQ(e.velZ, 2.0f);
    EXPECT_EQ(e.frameCol, 4);
    EXPECT_EQ(e.frameRow, 0);
    EXPECT_EQ(e.alpha, 1.0f);
    EXPECT_EQ(e.rotation, 0.0f);
    EXPECT_EQ(e.depthScale, 1.0f);
    EXPECT_EQ(e.state, STATE_FLYING);
    EXPECT_EQ(e.glowKind, 0);
    EXPECT_EQ(e.lifetime, 777);
    EXPECT_EQ(e.ownerIndex, -1);
    EXPECT_EQ(e.inUse, 1);

    // Exact comparison works for the floats because an untouched field keeps the same bits.
    for (float Entity::*field : FLOATS_ALLOC_LEAVES) EXPECT_EQ(e.*field, junk.*field);
    for (int Entity::*field : INTS_ALLOC_LEAVES) EXPECT_EQ(e.*field, junk.*field);
    for (unsigned char Entity::*field : FLAGS_ALLOC_LEAVES) EXPECT_EQ(e.*field, junk.*field);
    EXPECT_EQ(std::memcmp(&e.tint, &junk.tint, sizeof(Color)), 0);
    EXPECT_EQ(std::memcmp(e.oarIndex, junk.oarIndex, sizeof e.oarIndex), 0);
}

TEST_F(PoolTest, AllocationDrawsTheLifetimeOnceFromItsRange)
{
    randomControl::clearLog();
    // Nothing is queued, so this is a real draw, and the stored lifetime can only be compared with
    // the logged value.
    const int slot = allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(randomControl::drawCount(), 1);
    EXPECT_EQ(randomControl::draw(0).min, 500);
    EXPECT_EQ(randomControl::draw(0).max, 1200);
    EXPECT_EQ(entities[slot].lifetime, randomControl::draw(0).value);
}

TEST_F(PoolTest, ResetWritesTheResetValuesAndKeepsFrameAndCapeLinks)
{
    const Entity junk = junkEntity();
    entities[3] = junk;
    resetEntity(3);
    const Entity& e = entities[3];

    expectSameTexture(e.texture, pumpkinTexture);
    // Allocation does not write several of these, such as targetX or spin. A slot that has been
    // reset therefore hands zeros to its next user, while one overwritten in place does not.
    const float zeroFloats[] = {e.posX,    e.posY,         e.posZ,     e.partOffsetX, e.partOffsetY, e.targetX,
                                e.targetZ, e.velX,         e.velY,     e.velZ,        e.rotation,    e.spin,
                                e.shake,   e.sinkProgress, e.scaleMax, e.scaleGrow,   e.scaleShrink};
    for (float v : zeroFloats) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(e.alpha, 1.0f);
    EXPECT_EQ(e.depthScale, 1.0f);
    EXPECT_EQ(e.scale, 1.0f);
    EXPECT_EQ(std::memcmp(&e.tint, &WHITE, sizeof(Color)), 0);
    EXPECT_EQ(e.frameWidth, 16);
    EXPECT_EQ(e.frameHeight, 16);
    EXPECT_EQ(e.lifetime, 1000);
    EXPECT_EQ(e.state, STATE_INERT);

    // The byte flags at the end widen to int here, so one array can hold them together with the
    // int fields.
    const int zeroInts[] = {e.flipX,     e.glowKind,   e.crew,        e.nextCannon, e.ammo,        e.candy,
                            e.oarPhase,  e.oarStroke,  e.reloadTimer, e.headingUp,  e.headingDown, e.idleTimer,
                            e.heldUp,    e.heldDown,   e.heldLeft,    e.heldRight,  e.heavyLatch,  e.lightLatch,
                            e.auraBlink, e.hasGravity, e.inUse,       e.isShipPart};
    for (int v : zeroInts) EXPECT_EQ(v, 0);
    // Links use -1 for none because 0 is a real slot index.
    const int minusOnes[] = {e.ownerIndex,  e.shipSprite,  e.hullIndex,   e.captainIndex, e.oarIndex[0],
                             e.oarIndex[1], e.oarIndex[2], e.oarIndex[3], e.oarIndex[4],  e.oarIndex[5]};
    for (int v : minusOnes) EXPECT_EQ(v, -1);

    // These three still hold junk after the reset, so code that reuses the slot must set them
    // before reading them.
    EXPECT_EQ(e.frameCol, junk.frameCol);
    EXPECT_EQ(e.frameRow, junk.frameRow);
    EXPECT_EQ(e.capeIndex, junk.capeIndex);
}

TEST_F(PoolTest, ResettingAShipRootLeavesItsPartsLive)
{
    const int root = allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    const int part = allocEntity(0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    entities[root].shipSprite = 0;
    entities[root].hullIndex = part;
    // A reset does not follow the links in the entity. Whoever removes a ship has to free its
    // parts as well, and do so before the root's links are overwritten with -1.
    resetEntity(root);
    EXPECT_EQ(entities[root].inUse, 0);
    EXPECT_EQ(entities[part].inUse, 1);
}

}  // namespace
