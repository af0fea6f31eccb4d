// Ship pictures, read back from the pixels uploaded into the ship's texture. The working images are
// replaced by small hand-made ones with one solid colour per part (per column for the cape, per
// frame for the captain and the oars), so each pixel tells which part landed there.
#include <algorithm>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/clocks.h"
#include "draw_fixture.h"
#include "layer_types.h"
#include "render/ship_sprite.h"
#include "render/world_draw.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

constexpr Color HULL_RIM{0, 120, 0, 255};  // hull picture rows 80..87
constexpr Color HULL{0, 200, 0, 255};      // hull picture rows 88..127
constexpr Color WRECK_RIM{120, 60, 0, 255};
constexpr Color WRECK{160, 90, 30, 255};
// The index is the frame number, so a test can name the frame it expects and use 1 - frame for the
// one that must be absent.
constexpr Color CAPTAIN_FRAME[2] = {{255, 0, 0, 255}, {255, 128, 0, 255}};
constexpr Color OAR_FRAME[2] = {{0, 0, 255, 255}, {0, 255, 255, 255}};

// Blue runs from 5 for column 0 to 155 for column 15, so it fits a byte and no two columns share a
// colour.
Color capeColumn(int c) { return Color{200, 0, static_cast<unsigned char>(10 * c + 5), 255}; }

// Compares all four channels exactly, alpha included, and reports both colours on failure. Rows
// are 256 pixels long and nothing checks the range, so x must stay in 0..255 and y in 0..127.
testing::AssertionResult pixelIs(const Color* pixels, int x, int y, Color expected)
{
    const Color got = pixels[y * 256 + x];
    if (got == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g)
                                       << ", " << int(got.b) << ", " << int(got.a) << "), expected (" << int(expected.r)
                                       << ", " << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                       << ")";
}

// Scans the whole 256 x 128 picture. A count of zero proves that a part is absent everywhere, and
// an exact count proves its visible area, which single pixel probes cannot do.
int countPixels(const Color* pixels, Color colour)
{
    int count = 0;
    for (int i = 0; i < 256 * 128; ++i) count += pixels[i] == colour ? 1 : 0;
    return count;
}

// Rows 0..79 stay transparent, so the captain and cape above the hull can be checked against a
// blank background. The eight rim rows show which end of the hull survives when the ship is
// lowered. The caller owns the returned image.
Image hullPicture(Color rim, Color body)
{
    Image image = GenImageColor(256, 128, BLANK);
    ImageDrawRectangle(&image, 0, 80, 256, 8, rim);
    ImageDrawRectangle(&image, 0, 88, 256, 40, body);
    return image;
}

// Lays two square frames side by side, so frame 1 starts at x = frameSize; for the oars that is x
// = 32 in a 64 x 32 image. The pointer must lead to at least two colours.
Image stripPicture(int frameSize, const Color* frames)
{
    Image image = GenImageColor(2 * frameSize, frameSize, BLANK);
    for (int f = 0; f < 2; ++f) ImageDrawRectangle(&image, f * frameSize, 0, frameSize, frameSize, frames[f]);
    return image;
}

// Each column is one solid colour from top to bottom, so the vertical shift of one column can be
// read without regard to its neighbours.
Image capePicture()
{
    Image image = GenImageColor(16, 16, BLANK);
    for (int c = 0; c < 16; ++c) ImageDrawRectangle(&image, c, 0, 1, 16, capeColumn(c));
    return image;
}

// Swaps the five global working images for the hand-made ones and fixes the two animation clocks,
// so every expected pixel can be worked out by hand. Tests that need another wave or frame set the
// clock themselves before composing.
class ShipSprite : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        // An Image is a small struct holding a pointer to its pixels, so this keeps the loaded
        // pictures alive while the globals point at test images. Nothing may unload the saved ones
        // in between.
        saved[0] = hullImage;
        saved[1] = wreckImage;
        saved[2] = capeImage;
        saved[3] = oarImage;
        saved[4] = captainImage;
        hullImage = hullPicture(HULL_RIM, HULL);
        wreckImage = hullPicture(WRECK_RIM, WRECK);
        capeImage = capePicture();
        oarImage = stripPicture(32, OAR_FRAME);
        captainImage = stripPicture(16, CAPTAIN_FRAME);
        // At 1.0 the captain shows frame 1 and the cape has the wave of the first row of
        // WAVE_CASES; the tests that leave the clocks alone rely on both.
        clockCape = 1.0f;
        clockCaptain = 1.0f;
    }
    void TearDown() override
    {
        // The order must match the saved[] slots filled in SetUp, or a picture would return to the
        // wrong global. Each test image is unloaded before its global is overwritten, since the
        // global is the only handle to it.
        Image* working[5] = {&hullImage, &wreckImage, &capeImage, &oarImage, &captainImage};
        for (int i = 0; i < 5; ++i) {
            UnloadImage(*working[i]);
            *working[i] = saved[i];
        }
        DrawFixture::TearDown();
    }

    // A ship laid out as ship assembly lays it out: root at `root`, hull, four oars, captain and
    // cape in the next seven slots, all at the root's position.
    int makeShip(int root, int sprite)
    {
        placeEntity(root, 600, 0, 0);
        Entity& ship = entities[root];
        ship.shipSprite = sprite;
        // A crew above zero selects the intact hull; tests that want the wreck lower it
        // afterwards.
        ship.crew = 50;
        ship.hullIndex = makePart(root + 1, 0, 0);
        // Neighbouring oars start 24 columns apart: 58, 82, 106 and 130. Row 99 leaves room for
        // only 29 of their 32 rows above the bottom edge of the picture.
        for (int i = 0; i < 4; ++i) ship.oarIndex[i] = makePart(root + 2 + i, 58.0f + 24.0f * i, 99.0f);
        ship.captainIndex = makePart(root + 6, 170, 58);
        ship.capeIndex = makePart(root + 7, 160, 55);
        return root;
    }

    // Composes the ship and returns the pixels of the texture its shipSprite selects. That field
    // indexes shipTextures directly, so it must be a valid picture number; the test of a root with
    // -1 calls composeShipSprite itself for this reason.
    const Color* composed(int root)
    {
        composeShipSprite(root);
        return headless::texturePixels(shipTextures[entities[root].shipSprite].id);
    }

private:
    // Puts a part at the root's position and records its place inside the picture as an offset
    // from the top left corner. The slot is returned so that the caller can store it as a link in
    // the root.
    int makePart(int slot, float offsetX, float offsetY)
    {
        placeEntity(slot, 600, 0, 0);
        entities[slot].isShipPart = 1;
        entities[slot].partOffsetX = offsetX;
        entities[slot].partOffsetY = offsetY;
        return slot;
    }

    Image saved[5]{};
};

// trunc(4 sin((16 c + clock) degrees)) for the columns the captain does not cover (c = 0..9).
struct WaveCase {
    float clockCape;
    // Truncation goes toward zero on both sides. At clock 1, column 3 is 4 sin 49 = 3.02, giving
    // 3; at clock 177, column 1 is 4 sin 193 = -0.90, giving 0 where rounding down would give -1.
    int wave[10];
};

const WaveCase WAVE_CASES[] = {
    {1.0f, {0, 1, 2, 3, 3, 3, 3, 3, 3, 2}},
    {177.0f, {0, 0, -1, -2, -3, -3, -3, -3, -3, -2}},
};

struct SinkCase {
    float sinkProgress;
    int lowered;  // trunc(sinkProgress)
};

const SinkCase SINK_CASES[] = {{0.0f, 0}, {12.75f, 12}, {40.0f, 40}};

TEST_F(ShipSprite, CapeWavesColumnByColumnAndSinksWithTheShip)
{
    const int ship = makeShip(1, 0);
    for (const WaveCase& w : WAVE_CASES) {
        for (const SinkCase& s : SINK_CASES) {
            SCOPED_TRACE(testing::Message() << "clock " << w.clockCape << " sink " << s.sinkProgress);
            clockCape = w.clockCape;
            entities[ship].sinkProgress = s.sinkProgress;
            const Color* pixels = composed(ship);
            ASSERT_NE(pixels, nullptr);
            for (int c = 0; c < 10; ++c) {
                // With clock 1, sink 12.75 and column 3 the top is 55 + 12 + 3 = 70, so the column
                // fills rows 70..85. The sink and the wave are truncated separately and then
                // added.
                const int top = 55 + s.lowered + w.wave[c];
                // The blank pixels just above and just below pin the height to exactly 16 rows.
                // The lower probe stays clear of the hull: without sinking it reaches row 55 + 3 +
                // 16 = 74 at most, and the hull begins at 80.
                EXPECT_TRUE(pixelIs(pixels, 160 + c, top - 1, BLANK)) << "column " << c;
                EXPECT_TRUE(pixelIs(pixels, 160 + c, top, capeColumn(c))) << "column " << c;
                EXPECT_TRUE(pixelIs(pixels, 160 + c, top + 15, capeColumn(c))) << "column " << c;
                EXPECT_TRUE(pixelIs(pixels, 160 + c, top + 16, BLANK)) << "column " << c;
            }
        }
    }
}

TEST_F(ShipSprite, CrewedShipPicture)
{
    const int ship = makeShip(1, 0);
    const Color* pixels = composed(ship);
    ASSERT_NE(pixels, nullptr);
    // The captain, frame 1 at clock 1.0, covering the cape's right-hand columns.
    EXPECT_TRUE(pixelIs(pixels, 170, 58, CAPTAIN_FRAME[1]));
    // The captain's 16 x 16 frame at (170, 58) ends at (185, 73); the two blank probes lie one
    // column to the right of it and one row below it.
    EXPECT_TRUE(pixelIs(pixels, 185, 73, CAPTAIN_FRAME[1]));
    EXPECT_TRUE(pixelIs(pixels, 175, 60, CAPTAIN_FRAME[1]));
    EXPECT_TRUE(pixelIs(pixels, 186, 60, BLANK));
    EXPECT_TRUE(pixelIs(pixels, 178, 74, BLANK));
    // The hull from row 80, the oars over it from row 99, cut at the bottom edge.
    EXPECT_TRUE(pixelIs(pixels, 0, 79, BLANK));
    EXPECT_TRUE(pixelIs(pixels, 0, 80, HULL_RIM));
    EXPECT_TRUE(pixelIs(pixels, 10, 100, HULL));
    EXPECT_TRUE(pixelIs(pixels, 255, 127, HULL));
    EXPECT_TRUE(pixelIs(pixels, 100, 98, HULL));
    // The four oars together cover columns 58..161, since the last one starts at 130 and is 32
    // wide. Columns 57 and 162 must therefore still show the hull.
    EXPECT_TRUE(pixelIs(pixels, 58, 99, OAR_FRAME[0]));
    EXPECT_TRUE(pixelIs(pixels, 161, 127, OAR_FRAME[0]));
    EXPECT_TRUE(pixelIs(pixels, 57, 110, HULL));
    EXPECT_TRUE(pixelIs(pixels, 162, 110, HULL));
    // Transparent wherever no part lies.
    EXPECT_TRUE(pixelIs(pixels, 0, 0, BLANK));
    EXPECT_TRUE(pixelIs(pixels, 255, 79, BLANK));
    EXPECT_TRUE(pixelIs(pixels, 100, 40, BLANK));
    // The unused frame of each strip must not appear at all, which would reveal a source rectangle
    // that reaches into the neighbouring frame.
    EXPECT_EQ(countPixels(pixels, CAPTAIN_FRAME[0]), 0);
    EXPECT_EQ(countPixels(pixels, OAR_FRAME[1]), 0);
}

TEST_F(ShipSprite, ShipWithoutCrewShowsTheWreck)
{
    // Zero and a negative crew are both tried, so the choice of picture must not depend on crew
    // being exactly zero.
    for (int crew : {0, -5}) {
        SCOPED_TRACE(testing::Message() << "crew " << crew);
        const int ship = makeShip(1, 0);
        entities[ship].crew = crew;
        const Color* pixels = composed(ship);
        EXPECT_TRUE(pixelIs(pixels, 0, 80, WRECK_RIM));
        EXPECT_TRUE(pixelIs(pixels, 10, 100, WRECK));
        EXPECT_EQ(countPixels(pixels, HULL), 0);
        EXPECT_TRUE(pixelIs(pixels, 170, 58, CAPTAIN_FRAME[1])) << "the captain stays until the ship sinks";
    }
}

TEST_F(ShipSprite, SinkingLowersEverythingAndCutsItAtTheBottom)
{
    const int ship = makeShip(1, 0);
    entities[ship].sinkProgress = 40.0f;
    const Color* pixels = composed(ship);
    // The top of the hull now starts at row 120; its lowest 40 rows are gone.
    EXPECT_TRUE(pixelIs(pixels, 10, 119, BLANK));
    EXPECT_TRUE(pixelIs(pixels, 10, 120, HULL_RIM));
    // Rows 120..127 hold exactly the eight rim rows, which is why the hull's body colour must be
    // missing altogether.
    EXPECT_TRUE(pixelIs(pixels, 10, 127, HULL_RIM));
    EXPECT_EQ(countPixels(pixels, HULL), 0);
    EXPECT_TRUE(pixelIs(pixels, 170, 98, CAPTAIN_FRAME[1]));
    EXPECT_TRUE(pixelIs(pixels, 185, 113, CAPTAIN_FRAME[1]));
    // At clock 1, column 10 of the cape waves by trunc(4 sin 161) = 1, so its top is 55 + 40 + 1 =
    // 96. Rows 96 and 97 stay visible above the captain, who starts at 58 + 40 = 98.
    EXPECT_TRUE(pixelIs(pixels, 170, 97, capeColumn(10))) << "the cape, lowered too, shows above the captain";
    EXPECT_EQ(countPixels(pixels, OAR_FRAME[0]), 0) << "the oars, at row 139, are below the picture";

    entities[ship].sinkProgress = 12.75f;
    pixels = composed(ship);
    // A sink of 12.75 lowers the parts by 12 whole rows, so the oars start at 99 + 12 = 111 and
    // row 110 still shows the hull.
    EXPECT_TRUE(pixelIs(pixels, 58, 110, HULL));
    EXPECT_TRUE(pixelIs(pixels, 58, 111, OAR_FRAME[0]));
    EXPECT_TRUE(pixelIs(pixels, 58, 127, OAR_FRAME[0]));
    // The oars cover 104 columns, 58..161, and the 17 rows 111..127; overlapping columns count
    // once because the later oar only repaints the same colour.
    EXPECT_EQ(countPixels(pixels, OAR_FRAME[0]), 104 * 17);
    EXPECT_TRUE(pixelIs(pixels, 170, 70, CAPTAIN_FRAME[1]));
    EXPECT_TRUE(pixelIs(pixels, 170, 69, capeColumn(10)));
}

TEST_F(ShipSprite, NoCaptainMeansNoCapeEither)
{
    const int ship = makeShip(1, 0);
    // Only the captain's link is cut. The cape's link stays valid, so its absence below shows that
    // the cape is painted only together with the captain.
    entities[ship].captainIndex = -1;
    const Color* pixels = composed(ship);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(countPixels(pixels, capeColumn(c)), 0) << "cape column " << c;
    EXPECT_EQ(countPixels(pixels, CAPTAIN_FRAME[0]) + countPixels(pixels, CAPTAIN_FRAME[1]), 0);
    EXPECT_TRUE(pixelIs(pixels, 10, 100, HULL));
    EXPECT_TRUE(pixelIs(pixels, 58, 99, OAR_FRAME[0]));
}

// The gap is the part of an oar that no neighbour overlaps. Oar 1 covers 82..113, oar 0 reaches 89
// and oar 2 begins at 106, which leaves 90..105. An end oar has one neighbour, so its gap is 24
// columns instead of 16.
struct MissingOarCase {
    int link;               // element of oarIndex set to -1
    int gapFirst, gapLast;  // columns that show the hull instead
};

// Oars are 32 wide at x 58, 82, 106 and 130, so neighbours overlap by 8 columns.
const MissingOarCase MISSING_OAR_CASES[] = {{0, 58, 81}, {1, 90, 105}, {2, 114, 129}, {3, 138, 161}};

TEST_F(ShipSprite, MissingOarLeavesAGapTheOthersStillShow)
{
    for (const MissingOarCase& c : MISSING_OAR_CASES) {
        SCOPED_TRACE(testing::Message() << "oar " << c.link);
        // Building the ship again restores the link that the previous row cut, so one oar is
        // missing at a time.
        const int ship = makeShip(1, 0);
        entities[ship].oarIndex[c.link] = -1;
        const Color* pixels = composed(ship);
        EXPECT_TRUE(pixelIs(pixels, c.gapFirst, 110, HULL));
        EXPECT_TRUE(pixelIs(pixels, c.gapLast, 110, HULL));
        // The outermost gaps border on bare hull instead of another oar, so the probe on that side
        // is skipped.
        if (c.gapFirst > 58) {
            EXPECT_TRUE(pixelIs(pixels, c.gapFirst - 1, 110, OAR_FRAME[0]));
        }
        if (c.gapLast < 161) {
            EXPECT_TRUE(pixelIs(pixels, c.gapLast + 1, 110, OAR_FRAME[0]));
        }
        // The oars show 29 rows, 99..127. Losing an end oar leaves (104 - 24) * 29 = 2320 pixels,
        // and losing an inner one (104 - 16) * 29 = 2552.
        EXPECT_EQ(countPixels(pixels, OAR_FRAME[0]), (104 - (c.gapLast - c.gapFirst + 1)) * 29);
    }
}

// The captain's frame is the whole part of his clock, so 0.95 still shows frame 0 and 1.95 still
// shows frame 1. The oar frame is the stroke value itself. The four rows pair both captain frames
// with both strokes, so neither can be driven by the other's input.
struct FrameCase {
    float clockCaptain;
    int oarStroke;
    int captainFrame;
};

const FrameCase FRAME_CASES[] = {{0.0f, 0, 0}, {0.95f, 1, 0}, {1.0f, 0, 1}, {1.95f, 1, 1}};

TEST_F(ShipSprite, CaptainFrameFollowsTheClockAndOarsTheStroke)
{
    for (const FrameCase& c : FRAME_CASES) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clockCaptain << " stroke " << c.oarStroke);
        const int ship = makeShip(1, 0);
        clockCaptain = c.clockCaptain;
        entities[ship].oarStroke = c.oarStroke;
        const Color* pixels = composed(ship);
        EXPECT_TRUE(pixelIs(pixels, 178, 66, CAPTAIN_FRAME[c.captainFrame]));
        // One probe shows that the right frame is there; the count shows that the other frame is
        // nowhere in the picture.
        EXPECT_EQ(countPixels(pixels, CAPTAIN_FRAME[1 - c.captainFrame]), 0);
        EXPECT_TRUE(pixelIs(pixels, 100, 110, OAR_FRAME[c.oarStroke]));
        EXPECT_EQ(countPixels(pixels, OAR_FRAME[1 - c.oarStroke]), 0);
    }
}

TEST_F(ShipSprite, EachShipHasItsOwnPictureOnAClearedCanvas)
{
    const int first = makeShip(1, 0);
    // A ship takes its root slot and the seven after it, so roots 1 and 10 use slots 1..8 and
    // 10..17 without touching each other.
    const int second = makeShip(10, 1);
    entities[second].captainIndex = -1;
    entities[second].crew = 0;
    // Both ships are composed before either picture is read. The second has no captain to paint
    // over that spot, so pixels left from the first would show, and a texture shared by the two
    // would spoil the first ship's checks.
    composeShipSprite(first);
    composeShipSprite(second);
    const Color* firstPixels = headless::texturePixels(shipTextures[0].id);
    const Color* secondPixels = headless::texturePixels(shipTextures[1].id);
    EXPECT_TRUE(pixelIs(firstPixels, 170, 58, CAPTAIN_FRAME[1]));
    EXPECT_TRUE(pixelIs(firstPixels, 10, 100, HULL));
    EXPECT_TRUE(pixelIs(secondPixels, 170, 58, BLANK)) << "nothing left over from the first ship";
    EXPECT_TRUE(pixelIs(secondPixels, 10, 100, WRECK));
}

TEST_F(ShipSprite, ComposedShipIsDrawnAsOneSpriteOfItsOwnTexture)
{
    const int ship = makeShip(1, 1);
    entities[ship].tint = Color{255, 161, 0, 255};
    composeShipSprite(ship);
    // The composition turns the root into an ordinary one-frame sprite by setting its frame size
    // and texture, which the drawing code then uses.
    EXPECT_EQ(entities[ship].frameWidth, 256);
    EXPECT_EQ(entities[ship].frameHeight, 128);
    EXPECT_EQ(entities[ship].texture.id, shipTextures[1].id);
    const std::vector<DrawCall> draws = textureDraws();
    // Eight slots were placed but a single draw is expected, because the seven parts are already
    // inside the root's picture.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureId, shipTextures[1].id);
    EXPECT_EQ(draws[0].source.width, 256.0f);
    EXPECT_EQ(draws[0].source.height, 128.0f);
    // The 256 columns are drawn 1024 wide, four times their size and centred on x = 600: 600 -
    // 1024 / 2 = 88.
    EXPECT_NEAR(draws[0].dest.x, 88.0f, 1e-3f);
    EXPECT_NEAR(draws[0].dest.y, 88.0f, 1e-3f);
    EXPECT_NEAR(draws[0].dest.width, 1024.0f, 1e-3f);
    EXPECT_EQ(draws[0].tint.g, 161);
}

TEST_F(ShipSprite, ShipNotInUseIsComposedButNotDrawn)
{
    const int ship = makeShip(1, 0);
    // Composing does not look at inUse but drawing does, so the picture is still filled while
    // nothing reaches the screen.
    entities[ship].inUse = 0;
    const Color* pixels = composed(ship);
    EXPECT_TRUE(pixelIs(pixels, 10, 100, HULL));
    EXPECT_TRUE(textureDraws().empty());
}

TEST_F(ShipSprite, NotAShipIsNotComposed)
{
    const int ship = makeShip(1, 0);
    composeShipSprite(ship);
    // After a normal composition the root stops being a ship. A second composition would reset
    // frameWidth to 256 and, without a captain, erase him from picture 0, so both values below
    // would give it away.
    entities[ship].shipSprite = -1;
    entities[ship].captainIndex = -1;
    entities[ship].frameWidth = 16;
    headless::clearDrawLog();
    composeShipSprite(ship);
    EXPECT_EQ(entities[ship].frameWidth, 16);
    EXPECT_TRUE(textureDraws().empty());
    EXPECT_TRUE(pixelIs(headless::texturePixels(shipTextures[0].id), 170, 58, CAPTAIN_FRAME[1]))
        << "picture 0 keeps the last composition";
}

TEST_F(ShipSprite, AssembledShipIsComposedInTheFrame)
{
    // The real assembly is used here instead of makeShip, so the probes also confirm that its part
    // offsets agree with the ones the hand-built ship uses.
    const int ship = spawnShip(600, 0, 0);
    // The picture number indexes shipTextures below, so a bad value has to end the test before it
    // is used.
    ASSERT_GE(entities[ship].shipSprite, 0);
    ASSERT_LT(entities[ship].shipSprite, 2);
    drawFrame();
    const Color* pixels = headless::texturePixels(shipTextures[entities[ship].shipSprite].id);
    EXPECT_TRUE(pixelIs(pixels, 170, 58, CAPTAIN_FRAME[1]));
    // Column 0 of the cape does not move at clock 1, as 4 sin 1 truncates to 0, so its first pixel
    // is at row 55.
    EXPECT_TRUE(pixelIs(pixels, 160, 55, capeColumn(0)));
    EXPECT_TRUE(pixelIs(pixels, 58, 99, OAR_FRAME[0]));
    EXPECT_TRUE(pixelIs(pixels, 10, 100, HULL));
    int shipDraws = 0;
    for (const DrawCall& d : textureDraws()) {
        shipDraws += d.textureId == shipTextures[entities[ship].shipSprite].id ? 1 : 0;
        EXPECT_NE(d.textureId, capeTexture.id) << "parts are painted into the picture, not drawn";
        EXPECT_NE(d.textureId, oarTexture.id);
        EXPECT_NE(d.textureId, hullTexture.id);
    }
    EXPECT_EQ(shipDraws, 1);
}

struct BlitCase {
    const char* name;
    int sourceX, targetX, targetY, width, height;
    // When the left edge cuts the copy, the source start must move by the same amount. With
    // targetX = -1, source column 0 falls outside and column 1 lands on target column 0.
    int firstColumn;  // source column that lands on the first visible target column
    // Both ends are inclusive. A range whose end lies before its start, as in the last row, means
    // that no pixel may change.
    int visibleFrom, visibleTo, rowFrom, rowTo;
};

// A 4 x 2 source whose columns are told apart by their red value, onto a 6 x 4 target.
const BlitCase BLIT_CASES[] = {
    {"inside", 0, 1, 1, 4, 2, 0, 1, 4, 1, 2},
    {"off the left edge: the source moves right", 0, -1, 0, 4, 2, 1, 0, 2, 0, 1},
    {"off the right and bottom edges", 1, 4, 3, 3, 2, 1, 4, 5, 3, 3},
    {"wholly outside", 0, 6, 0, 4, 2, 0, 1, 0, 1, 0},
};

TEST_F(ShipSprite, BlitCutsAtTheImageEdges)
{
    Image source = GenImageColor(4, 2, BLANK);
    for (int c = 0; c < 4; ++c) {
        // The columns get red 50, 100, 150 and 200, never 0, so a copied pixel cannot be mistaken
        // for the blank target.
        ImageDrawRectangle(&source, c, 0, 1, 2, Color{static_cast<unsigned char>(50 * (c + 1)), 0, 0, 255});
    }
    for (const BlitCase& c : BLIT_CASES) {
        SCOPED_TRACE(c.name);
        Image target = GenImageColor(6, 4, BLANK);
        blitImageRect(source, target, c.sourceX, 0, c.targetX, c.targetY, c.width, c.height);
        const Color* px = static_cast<const Color*>(target.data);
        // All 24 target pixels are checked, so a write outside the expected rectangle fails as
        // surely as a missing one.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= c.visibleFrom && x <= c.visibleTo && y >= c.rowFrom && y <= c.rowTo;
                const int column = c.firstColumn + (x - c.visibleFrom);
                // In the left edge case, target column 2 comes from source column 1 + (2 - 0) = 3,
                // so its red must be 200.
                const unsigned char red = inside ? static_cast<unsigned char>(50 * (column + 1)) : 0;
                EXPECT_EQ(px[y * 6 + x].r, red) << "at " << x << ", " << y;
                EXPECT_EQ(px[y * 6 + x].a, inside ? 255 : 0) << "at " << x << ", " << y;
            }
        }
        UnloadImage(target);
    }
    UnloadImage(source);
}

// A ship picture of the wrong size on disk: the composition would read past the canvas, so the
// texture keeps its own pixels, and one warning names the file and both sizes, however many frames.
TEST_F(ShipSprite, WrongSizedShipPictureIsLeftAsItIsWithOneWarning)
{
    constexpr Color RED{230, 41, 55, 255};
    TextureSwaps swaps;
    swaps.replace(shipTextures[2], makeTexture(100, 50, RED));
    const int ship = makeShip(1, 2);

    testing::internal::CaptureStderr();
    // Repeating the composition shows that the warning is given once and not once per call; each
    // warning is one line, so counting line ends counts warnings.
    for (int frame = 0; frame < 30; ++frame) composeShipSprite(ship);
    const std::string warning = testing::internal::GetCapturedStderr();

    EXPECT_EQ(1, std::count(warning.begin(), warning.end(), '\n')) << warning;
    EXPECT_NE(std::string::npos, warning.find("driftfang: gfx/tex_ship.png: ")) << warning;
    EXPECT_NE(std::string::npos, warning.find("100 x 50, not 256 x 128")) << warning;
    // Index 99 is the last pixel of the first row in a picture 100 wide.
    const Color pixel = headless::texturePixels(shipTextures[2].id)[99];
    EXPECT_EQ(pixel, RED);
    swaps.restoreAll();
}

}  // namespace
