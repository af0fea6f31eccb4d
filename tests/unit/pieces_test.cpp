// The pieces a hit or a sinking throws: each spawner's random draws in order and the piece it leaves.
#include <vector>

#include "pool_records.h"
#include "sim/pieces.h"
#include "world/ships.h"

namespace {

// The slot of the ship that throws the pieces. It differs from the player's slot 1 set in SetUp,
// so the cases run on a ship that is not the player's.
constexpr int SHIP_A = 20;

class PiecesTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        resetPool();
        playerIndex = 1;
    }
};

constexpr int OAR_SLOT = 25;

// The case table stores plain int(int) pointers, so these two fix the second argument: 5 for the
// chunk, which must come back as its frameCol, and oar link 1, which the test points at OAR_SLOT.
int spawnChunkFive(int ship) { return spawnHullChunk(ship, 5); }
int releaseSecondOar(int ship) { return releaseOar(ship, 1); }

// One spawner with the numbers fed to it and the piece expected back. values and ranges run in
// step, one entry per draw, so a draw added to or moved in a spawner changes both lists at the
// same index.
struct SpawnerCase {
    const char* name;
    int (*spawn)(int ship);
    std::vector<int> values;
    std::vector<DrawRange> ranges;
    float x, y, z;
    float velX, velY, velZ;
    // Held by address, so the id is read when the test compares and not when the table is built.
    const Texture2D* texture;
    int frameSize;
    int frameCol;
    int state;
    // Not always the 700 drawn at allocation: the crew figure must end with CREW_PARTICLE_TAG and
    // candy with 923.
    int lifetime;
};

// Ship at (300.5, 3.5, 200.7). Jitter 4000 is -12, so x = trunc(288.5); height trunc(3.5 + 26).
// Throw draws 30000, 4000, 15000 give (1, 5, 0.5); spin 25 is 2.5 degrees per frame; the
// allocation's lifetime draw is 700.
const std::vector<SpawnerCase>& spawnerCases()
{
    static const std::vector<SpawnerCase> cases = {
        {"crew figure",
         spawnCrewParticle,
         {4000, 30000, 4000, 15000, 700, 25},
         {{0, 32000}, {0, 40000}, {0, 8000}, {0, 20000}, {500, 1200}, {-50, 50}},
         288.0f,
         29.0f,
         200.0f,
         1.0f,
         5.0f,
         0.5f,
         &spritesTexture,
         16,
         0,
         STATE_FLYING,
         CREW_PARTICLE_TAG},
        {"cape piece, no jitter",
         spawnCapePiece,
         {30000, 4000, 15000, 700, 25},
         {{0, 40000}, {0, 8000}, {0, 20000}, {500, 1200}, {-50, 50}},
         300.0f,
         29.0f,
         200.0f,
         1.0f,
         5.0f,
         0.5f,
         &capeTexture,
         16,
         0,
         STATE_FLYING,
         700},
        {"hull chunk, half a throw",
         spawnChunkFive,
         {4000, 30000, 4000, 15000, 700, 25},
         {{0, 32000}, {0, 40000}, {0, 8000}, {0, 20000}, {500, 1200}, {-50, 50}},
         288.0f,
         29.0f,
         200.0f,
         0.5f,
         2.5f,
         0.25f,
         &chunksTexture,
         64,
         5,
         STATE_FLYING,
         700},
        // Candy throw draws 15000, 2000, 5000 give (0.5, 3, -0.5); its float time is drawn last.
        {"candy",
         spawnCandy,
         {4000, 15000, 2000, 5000, 700, 25, 123},
         {{0, 32000}, {0, 20000}, {0, 4000}, {0, 10000}, {500, 1200}, {-50, 50}, {0, 400}},
         288.0f,
         29.0f,
         200.0f,
         0.5f,
         3.0f,
         -0.5f,
         &candyTexture,
         32,
         0,
         STATE_DROPPING,
         923},
        // The oar part itself is thrown: no allocation, its frame and lifetime unchanged.
        {"loose oar",
         releaseSecondOar,
         {4000, 30000, 4000, 15000, 25},
         {{0, 32000}, {0, 40000}, {0, 8000}, {0, 20000}, {-50, 50}},
         288.0f,
         29.0f,
         200.0f,
         1.0f,
         5.0f,
         0.5f,
         &oarTexture,
         32,
         1,
         STATE_FLYING,
         1000},
    };
    return cases;
}

// The oar's position, tint and isShipPart all differ from what a released piece must have, so a
// release that leaves one of them alone fails the test. Lifetime is not set here: the 1000
// expected of the loose oar is what resetEntity leaves.
void placeOarPart(int slot)
{
    resetEntity(slot);
    Entity& oar = entities[slot];
    oar.inUse = 1;
    oar.isShipPart = 1;
    oar.texture = oarTexture;
    oar.frameWidth = 32;
    oar.frameHeight = 32;
    oar.frameCol = 1;
    oar.tint = Color{10, 20, 30, 255};
    oar.posX = 900.0f;
}

TEST_F(PiecesTest, EachSpawnerDrawsItsTermsInOrderAndThrowsItsPiece)
{
    for (const SpawnerCase& c : spawnerCases()) {
        SCOPED_TRACE(c.name);
        // The fractions make truncation visible: without jitter x goes from 300.5 to 300, and z,
        // which takes no jitter in any case, from 200.7 to 200.
        Entity& ship = placeShip(SHIP_A, 300.5f, 200.7f);
        ship.posY = 3.5f;
        ship.oarIndex[1] = OAR_SLOT;
        placeOarPart(OAR_SLOT);
        // Values a previous case left undrawn would otherwise be served first and shift every term
        // of this one.
        randomControl::clearQueue();
        randomControl::queueValues(c.values.data(), static_cast<int>(c.values.size()));
        // Cleared after the ship and oar are placed, so that the log holds the spawner's own draws
        // and nothing from the setup.
        randomControl::clearLog();

        const int slot = c.spawn(SHIP_A);

        expectRanges(drawnRanges(), c.ranges);
        // The slot indexes entities below, so a negative one must stop here. A failed ASSERT
        // leaves the whole test, and the remaining cases do not run.
        ASSERT_GE(slot, 0);
        ASSERT_NE(slot, SHIP_A);
        const Entity& p = entities[slot];
        EXPECT_EQ(p.inUse, 1);
        EXPECT_EQ(p.isShipPart, 0);
        EXPECT_EQ(p.ownerIndex, -1);
        EXPECT_EQ(p.hasGravity, 1);
        EXPECT_FLOAT_EQ(p.posX, c.x);
        EXPECT_FLOAT_EQ(p.posY, c.y);
        EXPECT_FLOAT_EQ(p.posZ, c.z);
        EXPECT_FLOAT_EQ(p.velX, c.velX);
        EXPECT_FLOAT_EQ(p.velY, c.velY);
        EXPECT_FLOAT_EQ(p.velZ, c.velZ);
        EXPECT_FLOAT_EQ(p.spin, 2.5f);
        EXPECT_EQ(p.texture.id, c.texture->id);
        EXPECT_EQ(p.frameWidth, c.frameSize);
        EXPECT_EQ(p.frameHeight, c.frameSize);
        EXPECT_EQ(p.frameCol, c.frameCol);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.lifetime, c.lifetime);
        EXPECT_EQ(p.tint.r, 255);
        EXPECT_EQ(p.tint.g, 255);
        EXPECT_EQ(p.tint.b, 255);
        EXPECT_FLOAT_EQ(ship.posX, 300.5f);  // the ship itself does not move
        // Gives the next case the same fresh pool that SetUp gave the first.
        resetPool();
    }
}

TEST_F(PiecesTest, ReleasingAnEmptyOarLinkDoesNothing)
{
    placeShip(SHIP_A, 300.0f, 200.0f);
    // Cleared after placeShip, so the count of 0 below speaks for releaseOar alone.
    randomControl::clearLog();
    EXPECT_EQ(releaseOar(SHIP_A, 2), -1);
    EXPECT_EQ(randomControl::drawCount(), 0);
}

}  // namespace
