// The perspective projection and the sprite draw of one entity, read back from the draw log.
#include "core/assets.h"
#include "draw_fixture.h"
#include "layer_types.h"
#include "render/sprite_draw.h"
#include "world/entity.h"

namespace {

// Absolute tolerance, used for window pixels as well as for scales and alphas; the expected values
// are given to three decimals at most.
constexpr float NEAR = 1e-3f;

// One row gives the entity's place, frame and scale, then what the projection and the draw must
// make of them. alpha is the unclamped value left in the entity, drawnAlpha the byte that reaches
// the draw call; they part company far beyond the horizon, where -2.64 is stored and 0 is drawn.
struct ProjectionCase {
    const char* name;
    float posX, posY, posZ;
    int frameWidth, frameHeight;
    float scale;
    float x, y, width, height;  // expected window rectangle of the unrotated sprite
    float depthScale;
    float alpha;               // stored after the draw
    unsigned char drawnAlpha;  // byte of the draw colour
};

// Worked by hand from S = 4 - 0.0091 z, w = frame x scale x S, x = posX - w/2 + 2S(posX - 600),
// y = 600 - h - posY S - z, and the fade 1 - (0.36 - S) x 8 below S = 0.36.
const ProjectionCase PROJECTION_CASES[] = {
    {"nearest, on the centre line", 600, 0, 0, 16, 16, 1.0f, 568, 536, 64, 64, 4.0f, 1.0f, 255},
    {"nearest, 100 right: centre at 1500", 700, 0, 0, 16, 16, 1.0f, 1468, 536, 64, 64, 4.0f, 1.0f, 255},
    {"nearest, 10 up", 600, 10, 0, 16, 16, 1.0f, 568, 496, 64, 64, 4.0f, 1.0f, 255},
    {"wide frame at half scale", 600, 0, 0, 32, 16, 0.5f, 568, 568, 64, 32, 4.0f, 1.0f, 255},
    {"horizon: 0.36, not faded", 600, 0, 400, 16, 16, 1.0f, 597.12f, 194.24f, 5.76f, 5.76f, 0.36f, 1.0f, 255},
    {"horizon, 100 left", 500, 0, 400, 16, 16, 1.0f, 425.12f, 194.24f, 5.76f, 5.76f, 0.36f, 1.0f, 255},
    {"past the horizon: faded", 600, 0, 410, 16, 16, 1.0f, 597.848f, 185.696f, 4.304f, 4.304f, 0.269f, 0.272f, 69},
    {"past the horizon, 20 up", 600, 20, 410, 16, 16, 1.0f, 597.848f, 180.316f, 4.304f, 4.304f, 0.269f, 0.272f, 69},
    {"far beyond: alpha below 0 drawn as 0", 600, 0, 450, 16, 16, 1.0f, 600.76f, 151.52f, -1.52f, -1.52f, -0.095f,
     -2.64f, 0},
};

class Projection : public DrawFixture {};

TEST_F(Projection, PositionSizeAndFadeByDepth)
{
    // Each row is checked in two steps: projectEntity returns the top left corner and stores
    // depthScale but leaves alpha alone, then drawEntitySprite stores the faded alpha. At z 410
    // the scale is 4 - 3.731 = 0.269, so alpha is 1 - 0.091 x 8 = 0.272 and the byte is 69. Slot 5
    // is reused by every row, so the check for alpha 1 also relies on placeEntity undoing the fade
    // of the row before.
    for (const ProjectionCase& c : PROJECTION_CASES) {
        SCOPED_TRACE(c.name);
        const int e = placeEntity(5, c.posX, c.posY, c.posZ);
        entities[e].frameWidth = c.frameWidth;
        entities[e].frameHeight = c.frameHeight;
        entities[e].scale = c.scale;

        const Vector2 corner = projectEntity(e);
        EXPECT_NEAR(corner.x, c.x, NEAR);
        EXPECT_NEAR(corner.y, c.y, NEAR);
        EXPECT_NEAR(entities[e].depthScale, c.depthScale, NEAR);
        EXPECT_EQ(entities[e].alpha, 1.0f) << "projecting alone does not fade";

        headless::clearDrawLog();
        drawEntitySprite(e);
        const std::vector<DrawCall> draws = textureDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].textureId, spriteTexture.id);
        EXPECT_NEAR(draws[0].dest.x, c.x, NEAR);
        EXPECT_NEAR(draws[0].dest.y, c.y, NEAR);
        EXPECT_NEAR(draws[0].dest.width, c.width, NEAR);
        EXPECT_NEAR(draws[0].dest.height, c.height, NEAR);
        EXPECT_EQ(draws[0].origin, (Vector2{0.0f, 0.0f}));
        EXPECT_EQ(draws[0].rotation, 0.0f);
        EXPECT_NEAR(entities[e].alpha, c.alpha, NEAR);
        EXPECT_EQ(draws[0].tint.a, c.drawnAlpha);
        EXPECT_EQ(draws[0].tint.r, 255);
    }
}

TEST_F(Projection, BottomOfANearSpriteSitsOnTheWindowEdge)
{
    // The sprite is 24 x 1.5 x 4 = 144 high, so its corner must lie at y 456 for the bottom to
    // meet 600.
    const int e = placeEntity(3, 640, 0, 0);
    entities[e].frameHeight = 24;
    entities[e].scale = 1.5f;
    const Vector2 corner = projectEntity(e);
    EXPECT_NEAR(corner.y + 24 * 1.5f * 4.0f, 600.0f, NEAR);
}

TEST_F(Projection, FadedAlphaIsKeptWhenTheEntityComesNearer)
{
    // The first draw, at depth 410, stores alpha 0.272. At depth 100 the scale is 4 - 0.91 = 3.09,
    // above the fade limit, and the draw then leaves alpha as it finds it: an entity that has once
    // faded does not become opaque by moving closer.
    const int e = placeEntity(7, 600, 0, 410);
    drawEntitySprite(e);
    entities[e].posZ = 100;
    headless::clearDrawLog();
    drawEntitySprite(e);
    EXPECT_NEAR(entities[e].alpha, 0.272f, NEAR);
    ASSERT_EQ(textureDraws().size(), 1u);
    EXPECT_EQ(textureDraws()[0].tint.a, 69);
    EXPECT_NEAR(entities[e].depthScale, 3.09f, NEAR);
}

// The source corner is column x frame width and row x frame height: column 3, row 2 of 16 x 16
// frames starts at (48, 32). A flip changes only the sign of the width, which makes the library
// mirror the picture.
struct SourceCase {
    int frameCol, frameRow, frameWidth, frameHeight, flipX;
    Rectangle source;
};

const SourceCase SOURCE_CASES[] = {
    {3, 2, 16, 16, 0, {48, 32, 16, 16}},
    {1, 0, 32, 32, 1, {32, 0, -32, 32}},  // mirrored: negative width, same place
    {0, 1, 256, 128, 0, {0, 128, 256, 128}},
    {2, 0, 16, 16, -1, {32, 0, -16, 16}},  // any non-zero flip mirrors
};

TEST_F(Projection, SourceRectangleFromFrameAndFlip)
{
    for (const SourceCase& c : SOURCE_CASES) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameCol << "," << c.frameRow << " flip " << c.flipX);
        const int e = placeEntity(2, 600, 0, 0);
        entities[e].frameCol = c.frameCol;
        entities[e].frameRow = c.frameRow;
        entities[e].frameWidth = c.frameWidth;
        entities[e].frameHeight = c.frameHeight;
        entities[e].flipX = c.flipX;
        headless::clearDrawLog();
        drawEntitySprite(e);
        ASSERT_EQ(textureDraws().size(), 1u);
        // Exact comparison is fine here, as whole numbers of this size have no rounding error in a
        // float.
        const Rectangle s = textureDraws()[0].source;
        EXPECT_EQ(s, (Rectangle{c.source.x, c.source.y, c.source.width, c.source.height}));
        // Mirroring changes the picture, not the place or size on screen.
        EXPECT_NEAR(textureDraws()[0].dest.width, c.frameWidth * 4.0f, NEAR);
    }
}

TEST_F(Projection, RotatedSpriteTurnsAboutItsCentre)
{
    // The library puts the origin point of the sprite at dest and turns the sprite about it. The
    // draw must therefore pass the centre, (568 + 32, 536 + 32) = (600, 568), with half the size
    // as origin; with a zero origin the sprite would swing about its corner. The alpha of 0.5
    // becomes 127, since 127.5 is truncated.
    const int e = placeEntity(4, 600, 0, 0);
    entities[e].rotation = 30.0f;
    entities[e].tint = Color{255, 161, 0, 255};
    entities[e].alpha = 0.5f;
    drawEntitySprite(e);
    ASSERT_EQ(textureDraws().size(), 1u);
    const DrawCall d = textureDraws()[0];
    // The unrotated corner is (568, 536); the library's rotated draw wants the centre and an origin.
    EXPECT_NEAR(d.dest.x, 600, NEAR);
    EXPECT_NEAR(d.dest.y, 568, NEAR);
    EXPECT_NEAR(d.dest.width, 64, NEAR);
    EXPECT_NEAR(d.dest.height, 64, NEAR);
    EXPECT_NEAR(d.origin.x, 32, NEAR);
    EXPECT_NEAR(d.origin.y, 32, NEAR);
    EXPECT_EQ(d.rotation, 30.0f);
    EXPECT_EQ(d.tint, (Color{255, 161, 0, 127}));
}

// The glow is twice the sprite's size about the same centre: unrotated, its corner lies 32 further
// left and up, at (536, 504). Rotated, it is placed by its centre with origin 64 and turned by
// twice the sprite's angle, so 30 gives 60.
struct GlowCase {
    float rotation;
    Rectangle dest;
    Vector2 origin;
    float glowRotation;
};

// For a 16 x 16 sprite nearest the viewer on the centre line: 64 x 64 at (568, 536).
const GlowCase GLOW_CASES[] = {
    {0.0f, {536, 504, 128, 128}, {0, 0}, 0.0f},
    {30.0f, {600, 568, 128, 128}, {64, 64}, 60.0f},
    {-45.0f, {600, 568, 128, 128}, {64, 64}, -90.0f},
};

TEST_F(Projection, GlowShowsOnEverySecondDrawUnderTheSprite)
{
    for (const GlowCase& c : GLOW_CASES) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        const int e = placeEntity(9, 600, 0, 0);
        entities[e].glowKind = 2;
        entities[e].rotation = c.rotation;
        entities[e].tint = Color{255, 161, 0, 255};
        entities[e].alpha = 0.5f;
        // auraBlink goes 0, 1, 0, 1, 0 over the four draws, and the glow appears on the draws that
        // bring it back to 0, the second and the fourth. The glow is logged first because later
        // draws cover earlier ones. It takes the sprite's tint and alpha.
        for (int draw = 1; draw <= 4; ++draw) {
            SCOPED_TRACE(testing::Message() << "draw " << draw);
            headless::clearDrawLog();
            drawEntitySprite(e);
            const std::vector<DrawCall> draws = textureDraws();
            const bool glowing = draw % 2 == 0;
            ASSERT_EQ(draws.size(), glowing ? 2u : 1u);
            EXPECT_EQ(entities[e].auraBlink, glowing ? 0 : 1);
            EXPECT_EQ(draws.back().textureId, spriteTexture.id) << "the sprite comes last, over its glow";
            if (!glowing) continue;
            const DrawCall& g = draws[0];
            EXPECT_EQ(g.textureId, auraTexture.id);
            EXPECT_EQ(g.source, (Rectangle{0.0f, 0.0f, 64.0f, 64.0f}));
            EXPECT_NEAR(g.dest.x, c.dest.x, NEAR);
            EXPECT_NEAR(g.dest.y, c.dest.y, NEAR);
            EXPECT_NEAR(g.dest.width, c.dest.width, NEAR);
            EXPECT_NEAR(g.dest.height, c.dest.height, NEAR);
            EXPECT_NEAR(g.origin.x, c.origin.x, NEAR);
            EXPECT_NEAR(g.origin.y, c.origin.y, NEAR);
            EXPECT_EQ(g.rotation, c.glowRotation);
            EXPECT_EQ(g.tint.g, 161);
            EXPECT_EQ(g.tint.a, 127);
        }
    }
}

TEST_F(Projection, OnlyGlowKindTwoGlows)
{
    for (int kind : {0, 1, 3}) {
        const int e = placeEntity(9, 600, 0, 0);
        entities[e].glowKind = kind;
        // Three draws are enough to catch a wrong glow, which would show on the second one.
        // auraBlink must stay 0 too, so other kinds do not even advance the blink.
        for (int draw = 0; draw < 3; ++draw) {
            headless::clearDrawLog();
            drawEntitySprite(e);
            EXPECT_EQ(textureDraws().size(), 1u) << "glow kind " << kind;
        }
        EXPECT_EQ(entities[e].auraBlink, 0);
    }
}

}  // namespace
