// The frame as a whole: its order, the sky, the twelve desert layers and their tiling, and which
// panel and HUD are drawn on which screen.
#include <string>
#include <vector>

#include "core/assets.h"
#include "draw_fixture.h"
#include "layer_types.h"
#include "render/hud.h"
#include "render/panels.h"
#include "render/scroll.h"
#include "render/tiling.h"
#include "render/world_draw.h"
#include "shell/flow.h"
#include "world/entity.h"

namespace {

// The expected tops and heights are rounded to two decimals, so a closer tolerance would fail on
// the rounding alone.
constexpr float NEAR = 0.01f;
constexpr int SKY_CALLS = 41;            // the white rectangle and 40 bands
// Columns x rows summed over LAYER_CASES: 10 + 12 + 10 + 8 + 6 + 6 and then six layers of 4.
constexpr int BACKDROP_TILE_COUNT = 76;  // all twelve layers, tiles counted below

// The tests write these three globals directly. They are saved once the base fixture is set up and
// put back before it is torn down, so a value set here does not leak into the next test.
class WorldDraw : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        savedScroll = backdropScroll;
        savedScreen = screenState;
        savedGameOver = gameOverFlag;
    }
    void TearDown() override
    {
        backdropScroll = savedScroll;
        screenState = savedScreen;
        gameOverFlag = savedGameOver;
        DrawFixture::TearDown();
    }

private:
    int savedScroll = 0;
    ScreenState savedScreen = SCREEN_TITLE;
    int savedGameOver = 0;
};

TEST_F(WorldDraw, FrameOrderInsideTheCamera)
{
    screenState = SCREEN_PLAYING;
    gameOverFlag = 1;  // no panel and no HUD: the log ends with the world
    // Offset and target start away from zero on purpose: the camera logged at the start of the
    // frame must have both at zero all the same.
    worldCamera.offset = Vector2{30.0f, 40.0f};
    worldCamera.target = Vector2{-5.0f, 7.0f};
    placeEntity(12, 600, 0, 100);
    drawFrame();

    // With one entity the frame has 1 + 41 + 76 + 1 + 1 = 120 calls: 0 begins the camera, 1 is the
    // white rectangle, 2 to 41 are the bands, 42 to 117 the desert tiles, 118 the sprite and 119
    // ends the camera. The count is asserted first because the checks below index the log by these
    // positions.
    ASSERT_EQ(headless::drawCallCount(), 1 + SKY_CALLS + BACKDROP_TILE_COUNT + 1 + 1);
    const DrawCall& begin = headless::drawCall(0);
    ASSERT_EQ(begin.kind, DRAW_BEGIN_MODE_2D);
    EXPECT_EQ(begin.camera.offset, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(begin.camera.target, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(begin.camera.zoom, 1.0f);
    EXPECT_EQ(begin.camera.rotation, 0.0f);

    EXPECT_EQ(headless::drawCall(1).kind, DRAW_RECTANGLE);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(headless::drawCall(2 + i).kind, DRAW_GRADIENT_V) << i;
    for (int i = 0; i < BACKDROP_TILE_COUNT; ++i) {
        const unsigned int id = headless::drawCall(1 + SKY_CALLS + i).textureId;
        EXPECT_TRUE(id == desertTexture.id || id == desert2Texture.id) << "call " << i;
    }
    const DrawCall& sprite = headless::drawCall(1 + SKY_CALLS + BACKDROP_TILE_COUNT);
    EXPECT_EQ(sprite.textureId, spriteTexture.id) << "entities over the desert";
    EXPECT_EQ(headless::drawCall(headless::drawCallCount() - 1).kind, DRAW_END_MODE_2D);
}

TEST_F(WorldDraw, EveryFrameStartsAFreshLog)
{
    screenState = SCREEN_PLAYING;
    gameOverFlag = 1;
    const int before = headless::framesEnded();
    drawFrame();
    const int calls = headless::drawCallCount();
    drawFrame();
    // If the second frame were appended to the log of the first, the count would double.
    EXPECT_EQ(headless::drawCallCount(), calls);
    EXPECT_EQ(headless::framesEnded(), before + 2);
}

struct BandCase {
    int band;
    unsigned char alpha;
};

// Fade(SKY_BLUE, 1 - 0.025 i), truncated: opaque at the top, 6 in the last band.
const BandCase BAND_CASES[] = {{0, 255}, {1, 248}, {20, 127}, {39, 6}};

TEST_F(WorldDraw, SkyIsWhiteUnderFortyFadingBlueBands)
{
    screenState = SCREEN_PLAYING;
    gameOverFlag = 1;
    drawFrame();
    const DrawCall& white = headless::drawCall(1);
    EXPECT_EQ(white.dest, (Rectangle{0.0f, 0.0f, 1200.0f, 600.0f}));
    EXPECT_EQ(white.tint, (Color{255, 255, 255, 255}));
    // The bands are 4 high and cover the top 160 pixels, with band i at call 2 + i. The comparison
    // inside the loop reads call 1 + i, which is the band just above, so opacity may never rise on
    // the way down. For band 1 the alpha is 0.975 x 255 = 248.6, truncated to 248.
    for (int i = 0; i < 40; ++i) {
        const DrawCall& band = headless::drawCall(2 + i);
        EXPECT_EQ(band.dest, (Rectangle{0.0f, 4.0f * i, 1200.0f, 4.0f}));
        EXPECT_EQ(band.tint.r, 25);
        EXPECT_EQ(band.tint.g, 113);
        EXPECT_EQ(band.tint.b, 180);
        EXPECT_EQ(band.tint2.a, band.tint.a) << "a solid band: one colour top and bottom";
        EXPECT_EQ(band.tint2.b, 180);
        if (i > 0) {
            EXPECT_LE(band.tint.a, headless::drawCall(1 + i).tint.a);
        }
    }
    for (const BandCase& c : BAND_CASES) EXPECT_EQ(headless::drawCall(2 + c.band).tint.a, c.alpha) << c.band;
}

// top and height are the layer's exact values, while the tile size is cut to whole pixels, and
// that difference creates the second row. Layer 1 has scale 0.83: its height is 53.12 but its tile
// is 212 x 53, which leaves a strip 0.12 high. Five whole tiles reach x 1060, so the sixth column
// is 140 wide. Each top builds on the one before: 171.2 + 0.95 x 32 x 0.83 - 16 = 180.43.
struct LayerCase {
    float top;
    float height;
    int tileWidth;
    int tileHeight;
    int columns;
    int rows;
    float lastColumnWidth;
};

// Scale 0.5 + 0.33 i, top y from 172 by y + 0.95 x 32 x s - 16, tiles (int)(256 s) x (int)(64 s).
const LayerCase LAYER_CASES[12] = {
    {171.20f, 32.00f, 128, 32, 10, 1, 48},   {180.43f, 53.12f, 212, 53, 6, 2, 140},
    {199.70f, 74.24f, 296, 74, 5, 2, 16},    {228.99f, 95.36f, 381, 95, 4, 2, 57},
    {268.32f, 116.48f, 465, 116, 3, 2, 270}, {317.68f, 137.60f, 550, 137, 3, 2, 100},
    {377.07f, 158.72f, 634, 158, 2, 2, 566}, {446.50f, 179.84f, 719, 179, 2, 2, 481},
    {525.95f, 200.96f, 803, 200, 2, 2, 397}, {615.44f, 222.08f, 888, 222, 2, 2, 312},
    {714.96f, 243.20f, 972, 243, 2, 2, 228}, {824.51f, 264.32f, 1057, 264, 2, 2, 143},
};

// The tiles of each layer, split where the texture changes (the layers alternate desert2, desert).
std::vector<std::vector<DrawCall>> backdropLayers()
{
    // Relies on neighbouring layers using different textures; two in a row with the same one would
    // merge into a single group. The draw log must hold the texture draws of one backdrop and
    // nothing else, or the groups no longer match the layer numbers.
    std::vector<std::vector<DrawCall>> layers;
    unsigned int current = 0;
    for (const DrawCall& d : textureDraws()) {
        if (layers.empty() || d.textureId != current) layers.emplace_back();
        current = d.textureId;
        layers.back().push_back(d);
    }
    return layers;
}

TEST_F(WorldDraw, DesertLayersTileTheirRowsAcrossTheWindow)
{
    backdropScroll = 0;
    drawBackdrop();
    const std::vector<std::vector<DrawCall>> layers = backdropLayers();
    // Stops here on a wrong count, since the loop indexes both the groups and LAYER_CASES by
    // layer.
    ASSERT_EQ(layers.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        const LayerCase& c = LAYER_CASES[i];
        // Tiles are logged row by row from the left: index 0 is the top left one, columns - 1 ends
        // the first row and columns starts the second.
        const std::vector<DrawCall>& tiles = layers[i];
        EXPECT_EQ(tiles[0].textureId, i % 2 == 0 ? desert2Texture.id : desertTexture.id);
        ASSERT_EQ(static_cast<int>(tiles.size()), c.columns * c.rows);

        const DrawCall& first = tiles[0];
        EXPECT_EQ(first.dest.x, 0.0f);
        EXPECT_NEAR(first.dest.y, c.top, NEAR);
        EXPECT_EQ(first.dest.width, static_cast<float>(c.tileWidth));
        EXPECT_EQ(first.dest.height, static_cast<float>(c.tileHeight));
        EXPECT_EQ(first.source.y, 0.0f);
        EXPECT_EQ(first.source.width, 256.0f);
        EXPECT_EQ(first.source.height, 64.0f);

        // The right-hand tile of the first row is cut at x 1200 and shows that share of the window.
        const DrawCall& right = tiles[c.columns - 1];
        EXPECT_EQ(right.dest.x, static_cast<float>((c.columns - 1) * c.tileWidth));
        EXPECT_NEAR(right.dest.width, c.lastColumnWidth, NEAR);
        // The picture is cut, not squeezed: in layer 0 the last tile shows 48 of 128 pixels, so it
        // takes 256 x 48 / 128 = 96 texels.
        EXPECT_NEAR(right.source.width, 256.0f * c.lastColumnWidth / c.tileWidth, NEAR);
        EXPECT_EQ(right.source.height, 64.0f);

        // The bottom row is what is left of the layer's height below one tile.
        if (c.rows == 2) {
            const DrawCall& bottom = tiles[c.columns];
            // Layer 0 has no such remainder, as its height of 32 equals its tile height, which is
            // why it has one row.
            const float left = c.height - c.tileHeight;
            EXPECT_EQ(bottom.dest.x, 0.0f);
            EXPECT_NEAR(bottom.dest.y, c.top + c.tileHeight, NEAR);
            EXPECT_NEAR(bottom.dest.height, left, NEAR);
            EXPECT_NEAR(bottom.source.height, 64.0f * left / c.tileHeight, NEAR);
            EXPECT_EQ(bottom.source.width, 256.0f);
        }
        for (const DrawCall& t : tiles) {
            EXPECT_EQ(t.rotation, 0.0f);
            EXPECT_EQ(t.tint.a, 255);
            EXPECT_EQ(t.tint.r, 255);
        }
    }
}

// sourceX holds the left edge of the source window for each layer, farthest first. The row for
// scroll 0 gives the offsets themselves; at scroll 254, layer 1 has 254 x 2 + 54 = 562, which is
// 50 modulo 256.
struct ScrollCase {
    int scroll;
    int sourceX[12];
};

// backdropScroll x (i + 1) + offset, reduced modulo the 256-texel width of the desert pictures.
const ScrollCase SCROLL_CASES[] = {
    {0, {0, 54, 171, 23, 98, 0, 161, 220, 0, 54, 171, 23}},
    {1, {1, 56, 174, 27, 103, 6, 168, 228, 9, 64, 182, 35}},
    {100, {100, 254, 215, 167, 86, 88, 93, 252, 132, 30, 247, 199}},
    {254, {254, 50, 165, 15, 88, 244, 147, 204, 238, 34, 149, 255}},
    {255, {255, 52, 168, 19, 93, 250, 154, 212, 247, 44, 160, 11}},
};

int sourceXOfLayers(int scroll, int layer)
{
    // Leaves backdropScroll changed, and the fixture restores it. The log is cleared before
    // drawing because backdropLayers groups all texture draws it finds. Every tile of the layer
    // must start at the same source x, so the first can speak for all.
    backdropScroll = scroll;
    headless::clearDrawLog();
    drawBackdrop();
    const std::vector<DrawCall> tiles = backdropLayers()[layer];
    for (const DrawCall& t : tiles) EXPECT_EQ(t.source.x, tiles[0].source.x) << "one window per layer";
    return static_cast<int>(tiles[0].source.x);
}

TEST_F(WorldDraw, DesertSourceWindowScrollsFasterForNearerLayers)
{
    for (const ScrollCase& c : SCROLL_CASES) {
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(sourceXOfLayers(c.scroll, i), c.sourceX[i]) << "scroll " << c.scroll << " layer " << i;
        }
    }
}

TEST_F(WorldDraw, DesertDoesNotJumpWhenTheScrollWrapsToZero)
{
    for (int i = 0; i < 12; ++i) {
        // The scroll runs from 0 to 255, and each step moves layer i by i + 1 texels. The wrap is
        // seamless because 256 x (i + 1) is a multiple of the picture's width. Layer 11 goes from
        // 255 to 11 to 23, which is 12 each time; adding 256 before the remainder keeps the first
        // difference, -244, from giving a negative result.
        const int before = sourceXOfLayers(254, i);
        const int last = sourceXOfLayers(255, i);
        const int wrapped = sourceXOfLayers(0, i);
        EXPECT_EQ((last - before + 256) % 256, i + 1) << "layer " << i;
        EXPECT_EQ((wrapped - last + 256) % 256, i + 1) << "layer " << i;
    }
}

// pieces and sources run in parallel: entry k of each describes the same tile, so both lists need
// the same length.
struct TileCase {
    const char* name;
    Rectangle dest;
    int tileWidth, tileHeight;
    std::vector<Rectangle> pieces;   // destinations, in drawing order
    std::vector<Rectangle> sources;  // matching source windows
};

// Starts at x 5 rather than 0, so that a tile which lost the offset of its source window would be
// noticed.
const Rectangle WINDOW{5, 0, 256, 64};

// A cut tile keeps its scale by showing less of the window. With a destination of 50 x 20 and
// tiles of 32 x 16, the last column is 18 wide and takes 256 x 18 / 32 = 144 texels, and the last
// row is 4 high and takes 64 x 4 / 16 = 16. A tile width of 0 or an empty destination must draw
// nothing at all.
const TileCase TILE_CASES[] = {
    {"exact fit",
     {10, 20, 64, 32},
     32,
     16,
     {{10, 20, 32, 16}, {42, 20, 32, 16}, {10, 36, 32, 16}, {42, 36, 32, 16}},
     {WINDOW, WINDOW, WINDOW, WINDOW}},
    {"cut at the right and at the bottom",
     {0, 0, 50, 20},
     32,
     16,
     {{0, 0, 32, 16}, {32, 0, 18, 16}, {0, 16, 32, 4}, {32, 16, 18, 4}},
     {WINDOW, {5, 0, 144, 64}, {5, 0, 256, 16}, {5, 0, 144, 16}}},
    {"smaller than one tile", {7, 9, 10, 8}, 32, 16, {{7, 9, 10, 8}}, {{5, 0, 80, 32}}},
    // Three whole rows below a fractional top: no sliver of a fourth row.
    {"whole rows from a fractional top",
     {0, 0.21f, 53, 159},
     53,
     53,
     {{0, 0.21f, 53, 53}, {0, 53.21f, 53, 53}, {0, 106.21f, 53, 53}},
     {WINDOW, WINDOW, WINDOW}},
    {"no tile size", {0, 0, 100, 100}, 0, 16, {}, {}},
    {"empty destination", {0, 0, 0, 40}, 32, 16, {}, {}},
};

TEST_F(WorldDraw, TilingLaysWholeTilesAndCutsTheLastOnes)
{
    for (const TileCase& c : TILE_CASES) {
        SCOPED_TRACE(c.name);
        headless::clearDrawLog();
        drawTiled(desertTexture, WINDOW, c.dest, c.tileWidth, c.tileHeight, WHITE);
        const std::vector<DrawCall> draws = textureDraws();
        // The count must match before the loop, which reads pieces and sources by the index of the
        // draw.
        ASSERT_EQ(draws.size(), c.pieces.size());
        for (std::size_t k = 0; k < draws.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "tile " << k);
            EXPECT_NEAR(draws[k].dest.x, c.pieces[k].x, 1e-4f);
            EXPECT_NEAR(draws[k].dest.y, c.pieces[k].y, 1e-4f);
            EXPECT_NEAR(draws[k].dest.width, c.pieces[k].width, 1e-4f);
            EXPECT_NEAR(draws[k].dest.height, c.pieces[k].height, 1e-4f);
            EXPECT_NEAR(draws[k].source.x, c.sources[k].x, 1e-4f);
            EXPECT_NEAR(draws[k].source.y, c.sources[k].y, 1e-4f);
            EXPECT_NEAR(draws[k].source.width, c.sources[k].width, 1e-4f);
            EXPECT_NEAR(draws[k].source.height, c.sources[k].height, 1e-4f);
            EXPECT_EQ(draws[k].origin.x, 0.0f);
            EXPECT_EQ(draws[k].rotation, 0.0f);
        }
    }
}

// What a stretch of the draw log shows, without positions or angles (the title art turns its
// sparkles a little on every draw).
std::vector<std::string> callsFrom(int first)
{
    // Each call becomes one string of kind, texture id and text, so two stretches of the log can
    // be compared as lists, in order.
    std::vector<std::string> calls;
    for (int i = first; i < headless::drawCallCount(); ++i) {
        const DrawCall& d = headless::drawCall(i);
        calls.push_back(std::to_string(d.kind) + "/" + std::to_string(d.textureId) + "/" + d.text);
    }
    return calls;
}

// The pieces that may follow the world in a frame; drawPart maps each to the render function that
// draws it.
enum ScreenPart { TITLE_BANNER, TITLE_ART, INSTRUCTIONS, GAME_OVER_PANEL, HUD };

struct ScreenCase {
    const char* name;
    ScreenState screen;
    int gameOver;
    std::vector<ScreenPart> parts;  // drawn after the world, in this order
};

// The HUD needs a clear gameOverFlag and a screen other than title or instructions, so it still
// appears on the game-over screen while the flag is clear. The panels depend on the screen alone.
const ScreenCase SCREEN_CASES[] = {
    {"title", SCREEN_TITLE, 0, {TITLE_BANNER, TITLE_ART}},
    {"instructions", SCREEN_INSTRUCTIONS, 0, {INSTRUCTIONS}},
    {"play", SCREEN_PLAYING, 0, {HUD}},
    {"play, just ended", SCREEN_PLAYING, 1, {}},
    {"game over", SCREEN_GAME_OVER, 1, {GAME_OVER_PANEL}},
    {"game over screen while the flag is clear", SCREEN_GAME_OVER, 0, {GAME_OVER_PANEL, HUD}},
};

void drawPart(ScreenPart part)
{
    switch (part) {
    case TITLE_BANNER: drawTitleBanner(); break;
    case TITLE_ART: drawTitleArt(); break;
    case INSTRUCTIONS: drawInstructionsPanel(); break;
    case GAME_OVER_PANEL: drawGameOverPanel(); break;
    case HUD: drawHud(); break;
    }
}

TEST_F(WorldDraw, PanelAndHudFollowTheWorldByScreen)
{
    for (const ScreenCase& c : SCREEN_CASES) {
        SCOPED_TRACE(c.name);
        screenState = c.screen;
        gameOverFlag = c.gameOver;
        headless::clearDrawLog();
        // The expected calls are made by drawing the parts directly into an empty log. They must
        // be copied out before drawFrame, which starts the log afresh.
        for (ScreenPart part : c.parts) drawPart(part);
        const std::vector<std::string> expected = callsFrom(0);

        drawFrame();
        // Finds the last call that ends the camera. If the first such call is the same one, the
        // frame used the camera once, and whatever comes after it is drawn straight to the window.
        int end = -1;
        for (int i = 0; i < headless::drawCallCount(); ++i) {
            if (headless::drawCall(i).kind == DRAW_END_MODE_2D) end = i;
        }
        ASSERT_GE(end, 0);
        EXPECT_EQ(firstCallOfKind(DRAW_END_MODE_2D), end) << "one camera pass";
        EXPECT_EQ(callsFrom(end + 1), expected);
    }
}

}  // namespace
