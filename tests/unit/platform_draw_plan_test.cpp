// The renderer's plan: which rows of each quad are left out (they sample only clear texels, or
// opaque pixels drawn later cover them), how quads go into draws, and when the kept sky stands for
// the frame's opening. The margins are pinned here: a rasteriser may round an edge a little either
// way, so the rows a quad may touch get a spare pixel and a row counts as covered only when its
// centre lies EDGE_EPSILON inside an opaque quad.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/draw_plan.h"

namespace {

using drawPlan::Quad;
using drawPlan::RowProfile;

constexpr int WIDTH = 1200;
constexpr int HEIGHT = 600;
constexpr unsigned ALL = drawPlan::ALL_SHORTCUTS;
constexpr Color OPAQUE = WHITE;
constexpr Color TRANSLUCENT{255, 255, 255, 200};
constexpr int FLAT = 99;   // the white texture rectangles are drawn with
constexpr int SPRITE = 1;  // a texture with a profile of the test's choosing

// An upright quad over texels [0, texelsWide) x [0, rows.height) of its texture.
Quad rectangle(float x, float y, float w, float h, int texture, RowProfile rows, Color tint = OPAQUE)
{
    Quad q{};
    const float u1 = rows.height > 0 ? 4.0f : 1.0f;
    const float v1 = rows.height > 0 ? float(rows.height) : 1.0f;
    q.corners[0] = drawPlan::Corner{x, y, 0.0f, 0.0f, tint};
    q.corners[1] = drawPlan::Corner{x + w, y, u1, 0.0f, tint};
    q.corners[2] = drawPlan::Corner{x + w, y + h, u1, v1, tint};
    q.corners[3] = drawPlan::Corner{x, y + h, 0.0f, v1, tint};
    q.texture = texture;
    q.rows = rows;
    return q;
}

Quad flat(float x, float y, float w, float h, Color colour = OPAQUE)
{
    return rectangle(x, y, w, h, FLAT, RowProfile{}, colour);
}

Quad clearing(Color colour)
{
    Quad q{};
    q.clear = true;
    q.texture = -1;
    q.corners[0].colour = colour;
    return q;
}

drawPlan::Plan plan;

drawPlan::RowRun keptOf(const std::vector<Quad>& quads, int index, unsigned shortcuts = ALL)
{
    drawPlan::planQuads(quads.data(), int(quads.size()), WIDTH, HEIGHT, shortcuts, &plan);
    return plan.kept[index];
}

std::string rows(drawPlan::RowRun r)
{
    if (r.from == drawPlan::WHOLE_TOP) return "whole";
    if (r.from >= r.to) return "left out";
    return std::to_string(r.from) + ".." + std::to_string(r.to);
}

// A row's centre is at k + 0.5. The rows a quad may touch are those whose centres might fall inside
// it, one more on each side.
TEST(DrawPlanMargins, RowsTouchedGetASparePixelOnEachSide)
{
    struct Case {
        float edge;
        int first;  // firstTouched(edge) for a top edge
        int end;    // endTouched(edge) for a bottom edge
    };
    const Case CASES[] = {
        {10.0f, 9, 11},      // on a pixel edge: row 10 is the first whose centre is inside
        {9.999f, 9, 11},     // a hair above the edge
        {10.001f, 9, 11},    // a hair below it
        {10.5f, 9, 11},      // on a centre: row 10 is left to the rasteriser's rule
        {10.4999f, 9, 11},   // a hair above the centre: row 10 is inside
        {10.5001f, 10, 12},  // a hair below the centre: row 10 might still be drawn
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(drawPlan::firstTouched(c.edge, HEIGHT), c.first) << "top edge at " << c.edge;
        EXPECT_EQ(drawPlan::endTouched(c.edge, HEIGHT), c.end) << "bottom edge at " << c.edge;
    }
    EXPECT_EQ(drawPlan::firstTouched(0.2f, HEIGHT), 0);
    EXPECT_EQ(drawPlan::endTouched(599.8f, HEIGHT), HEIGHT);
}

// An opaque quad covers a row only when the row's centre lies EDGE_EPSILON inside it.
TEST(DrawPlanMargins, RowsCertainlyCoveredStayAnEpsilonInside)
{
    struct Case {
        float edge;
        int first;  // firstCertain(edge) for a top edge
        int end;    // endCertain(edge) for a bottom edge
    };
    const Case CASES[] = {
        {10.0f, 10, 10},    // on a pixel edge: row 10 (centre 10.5) is inside from the top
        {10.48f, 10, 10},   // 0.02 above the centre: row 10 covered from the top
        {10.495f, 11, 10},  // 0.005 above it: too close to count
        {10.505f, 11, 10},  // 0.005 below it: row 10 not covered by a bottom edge...
        {10.52f, 11, 11},   // ...0.02 below it: row 10 covered from above
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(drawPlan::firstCertain(c.edge, HEIGHT), c.first) << "top edge at " << c.edge;
        EXPECT_EQ(drawPlan::endCertain(c.edge, HEIGHT), c.end) << "bottom edge at " << c.edge;
    }
}

// The quad under an opaque one keeps its rows above the opaque quad's top edge, whose exact place
// decides whether the row on that edge can go.
TEST(DrawPlanMargins, AQuadUnderAnOpaqueOneKeepsTheRowsThatMightShow)
{
    struct Case {
        float coverTop;
        const char* kept;
    };
    const Case CASES[] = {
        {20.0f, "9..20"},    // on a pixel edge: rows from 20 on are covered
        {19.98f, "9..20"},   // a hair above the edge: row 19 is not covered
        {20.02f, "9..20"},   // a hair below it: row 20 still covered (its centre is 0.48 inside)
        {19.48f, "9..19"},   // 0.02 above row 19's centre: row 19 covered too
        {19.495f, "9..20"},  // 0.005 above it: row 19 may show
        {20.495f, "9..21"},  // 0.005 above row 20's centre: row 20 may show
    };
    for (const Case& c : CASES) {
        const std::vector<Quad> quads = {flat(100.0f, 10.0f, 50.0f, 30.0f), flat(0.0f, c.coverTop, 400.0f, 100.0f)};
        EXPECT_EQ(rows(keptOf(quads, 0)), c.kept) << "opaque quad's top at " << c.coverTop;
    }
}

// Covering needs the whole width of the quad below, with its spare pixel, to be covered.
TEST(DrawPlanMargins, ACoverNarrowerThanTheQuadByAHairLeavesItsRows)
{
    const std::vector<Quad> wide = {flat(100.0f, 10.0f, 50.0f, 30.0f), flat(99.0f, 0.0f, 52.0f, 100.0f)};
    EXPECT_EQ(rows(keptOf(wide, 0)), "left out");
    const std::vector<Quad> narrow = {flat(100.0f, 10.0f, 50.0f, 30.0f), flat(99.5f, 0.0f, 51.0f, 100.0f)};
    EXPECT_EQ(rows(keptOf(narrow, 0)), "9..41");
}

TEST(DrawPlanMargins, RotatedQuadsAreDrawnWholeAndCoverNothing)
{
    Quad turned = flat(0.0f, 0.0f, 400.0f, 100.0f);
    turned.corners[1].y += 0.5f;  // a slight turn: no longer upright
    turned.corners[2].y += 0.5f;
    const std::vector<Quad> quads = {flat(100.0f, 10.0f, 50.0f, 30.0f), turned};
    EXPECT_EQ(rows(keptOf(quads, 0)), "9..41");
    EXPECT_EQ(rows(plan.kept[1]), "whole");
}

TEST(DrawPlanMargins, TranslucentOverOpaqueLeavesTheOpaqueQuadWhole)
{
    const std::vector<Quad> quads = {flat(100.0f, 10.0f, 50.0f, 30.0f), flat(0.0f, 0.0f, 400.0f, 100.0f, TRANSLUCENT)};
    EXPECT_EQ(rows(keptOf(quads, 0)), "9..41");
    // An opaque texture drawn with a translucent tint covers nothing either.
    const std::vector<Quad> tinted = {
        flat(100.0f, 10.0f, 50.0f, 30.0f),
        rectangle(0.0f, 0.0f, 400.0f, 100.0f, SPRITE, drawPlan::OPAQUE_ROWS(4), TRANSLUCENT)};
    EXPECT_EQ(rows(keptOf(tinted, 0)), "9..41");
    // And the opaque quad over the translucent one still covers it.
    const std::vector<Quad> under = {flat(100.0f, 10.0f, 50.0f, 30.0f, TRANSLUCENT), flat(0.0f, 0.0f, 400.0f, 100.0f)};
    EXPECT_EQ(rows(keptOf(under, 0)), "left out");
}

// Texel rows 0 clear, 1 half clear (clear and opaque texels side by side), 2 and 3 opaque, drawn 10
// pixels a texel row from y = 0.
TEST(DrawPlanMargins, AHalfClearRowIsNeitherLeftOutNorCovering)
{
    const Color C = BLANK;
    const Color O = WHITE;
    const Color pixels[16] = {C, C, C, C, C, O, C, O, O, O, O, O, O, O, O, O};
    const RowProfile profile = drawPlan::profileRows(pixels, 4, 4);
    EXPECT_EQ(profile.clearTop, 1);
    EXPECT_EQ(profile.clearBottom, 4);
    EXPECT_EQ(profile.opaqueFrom, 2);
    EXPECT_EQ(profile.opaqueTo, 4);
    const Quad sprite = rectangle(100.0f, 0.0f, 40.0f, 40.0f, SPRITE, profile);
    const std::vector<Quad> alone = {sprite};
    EXPECT_EQ(rows(keptOf(alone, 0)), "10..41") << "rows 0..9 sample only the clear texel row";
    EXPECT_EQ(rows(keptOf(alone, 0, drawPlan::SHORTCUT_COVERED_ROWS)), "0..41") << "the clear rows' own switch off";
    // A flat quad under it is covered by the opaque texel rows only (pixel rows 20..39).
    const std::vector<Quad> over = {flat(110.0f, 5.0f, 20.0f, 30.0f), sprite};
    EXPECT_EQ(rows(keptOf(over, 0)), "4..20");
    EXPECT_EQ(rows(keptOf(over, 0, drawPlan::SHORTCUT_CLEAR_ROWS)), "4..36") << "the covered rows' own switch off";
}

TEST(DrawPlanMargins, ASourceWindowThatWrapsTellsNothingAboutItsRows)
{
    RowProfile profile{4, 1, 2, 4, 4};
    Quad sprite = rectangle(100.0f, 0.0f, 40.0f, 40.0f, SPRITE, profile);
    sprite.corners[2].v = sprite.corners[3].v = 8.0f;  // twice down the texture
    const std::vector<Quad> quads = {flat(110.0f, 5.0f, 20.0f, 30.0f), sprite};
    EXPECT_EQ(rows(keptOf(quads, 0)), "4..36");
    EXPECT_EQ(rows(plan.kept[1]), "0..41");
}

TEST(DrawPlan, EveryShortcutOffDrawsEveryQuadWhole)
{
    const std::vector<Quad> quads = {clearing(BLACK), flat(100.0f, 10.0f, 50.0f, 30.0f),
                                     flat(0.0f, 0.0f, 400.0f, 100.0f)};
    drawPlan::planQuads(quads.data(), 3, WIDTH, HEIGHT, 0, &plan);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows(plan.kept[i]), "whole") << i;
    ASSERT_EQ(plan.drawCount, 2);
    EXPECT_TRUE(plan.draws[0].clear);
    EXPECT_EQ(plan.draws[1].count, 2);
    EXPECT_EQ(plan.draws[1].scissorTop, drawPlan::WHOLE_TOP);
    EXPECT_EQ(plan.pixels, 720000 + 50 * 30 + 400 * 100);
}

// Quads go into one draw while the texture stays the same and the scissor they share wastes
// little; a quad left out entirely does not part its neighbours.
TEST(DrawPlan, NeighboursOfOneTextureShareADrawAndItsScissor)
{
    const RowProfile profile{4, 1, 0, 0, 4};  // the top texel row clear
    const std::vector<Quad> quads = {
        rectangle(0.0f, 0.0f, 40.0f, 40.0f, SPRITE, profile),     // rows 10..41
        rectangle(60.0f, 100.0f, 40.0f, 40.0f, SPRITE, profile),  // rows 110..141
        flat(300.0f, 300.0f, 10.0f, 10.0f, BLANK),                // clear: still drawn, rows 299..311
        rectangle(120.0f, 0.0f, 40.0f, 40.0f, 2, profile),        // another texture
    };
    drawPlan::planQuads(quads.data(), int(quads.size()), WIDTH, HEIGHT, ALL, &plan);
    ASSERT_EQ(plan.drawCount, 3);
    EXPECT_EQ(plan.draws[0].count, 2);
    EXPECT_EQ(plan.draws[0].scissorTop, 10);
    EXPECT_EQ(plan.draws[0].scissorBottom, 141);
    EXPECT_EQ(plan.draws[1].texture, FLAT);
    EXPECT_EQ(plan.draws[2].texture, 2);
    // Rows a quad left out join the scissor only when they cost little: a quad far apart, whose
    // left-out rows would open up a wide stretch, starts a draw of its own.
    const std::vector<Quad> apart = {rectangle(0.0f, 0.0f, 400.0f, 400.0f, SPRITE, RowProfile{4, 0, 0, 0, 2}),
                                     rectangle(0.0f, 500.0f, 400.0f, 40.0f, SPRITE, RowProfile{4, 0, 0, 0, 4})};
    drawPlan::planQuads(apart.data(), 2, WIDTH, HEIGHT, ALL, &plan);
    EXPECT_EQ(rows(plan.kept[0]), "0..201");
    EXPECT_EQ(plan.drawCount, 2);
}

bool sameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Quads queued without a plan go into the very draws, with the very pixel count, that the plan
// without shortcuts gives: a clear parts the draws, as do a change of texture, of blending and of
// shader, while turned, translucent and off-target quads join like any other.
TEST(DrawPlan, QuadsQueuedUnplannedGoWhereThePlanWithoutShortcutsPutsThem)
{
    Quad copied = rectangle(0.0f, 0.0f, 1200.0f, 600.0f, SPRITE, drawPlan::OPAQUE_ROWS(4));
    copied.copy = true;
    Quad wrapping = rectangle(10.0f, 10.0f, 40.0f, 40.0f, SPRITE, RowProfile{4, 1, 0, 0, 4});
    wrapping.wraps = true;
    Quad turned = rectangle(50.0f, 50.0f, 30.0f, 30.0f, SPRITE, drawPlan::OPAQUE_ROWS(4));
    turned.corners[1].y += 10.0f, turned.corners[2].y += 10.0f;
    const std::vector<std::vector<Quad>> frames = {
        {},
        {clearing(BLACK)},
        {clearing(BLACK), clearing(Color{10, 20, 30, 255}), flat(0.0f, 0.0f, 10.0f, 10.0f)},
        {flat(0.0f, 0.0f, 10.0f, 10.0f), clearing(BLACK), flat(5.0f, 5.0f, 10.0f, 10.0f)},
        {flat(0.0f, 0.0f, 10.0f, 10.0f), flat(-50.0f, 700.0f, 20.0f, 20.0f), flat(2.5f, 3.25f, 7.5f, 1.0f, BLANK)},
        {rectangle(0.0f, 0.0f, 40.0f, 40.0f, SPRITE, drawPlan::OPAQUE_ROWS(4)), copied, turned, wrapping,
         rectangle(9.0f, 9.0f, 4.0f, 4.0f, SPRITE, drawPlan::OPAQUE_ROWS(4), TRANSLUCENT), turned,
         rectangle(0.0f, 0.0f, 40.0f, 40.0f, 2, drawPlan::OPAQUE_ROWS(4)), flat(0.0f, 0.0f, 1.0f, 1.0f)},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<Quad>& quads = frames[f];
        drawPlan::planQuads(quads.data(), int(quads.size()), WIDTH, HEIGHT, 0, &plan);
        std::vector<drawPlan::Draw> draws(quads.size());
        int drawCount = 0;
        long long pixels = 0;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            drawPlan::addUnplanned(quads[i], int(i), draws.data(), &drawCount);
            pixels += drawPlan::wholePixels(quads[i], WIDTH, HEIGHT);
        }
        ASSERT_EQ(drawCount, plan.drawCount) << "frame " << f;
        EXPECT_EQ(pixels, plan.pixels) << "frame " << f;
        for (int d = 0; d < drawCount; ++d) {
            const drawPlan::Draw& a = draws[std::size_t(d)];
            const drawPlan::Draw& b = plan.draws[d];
            EXPECT_TRUE(a.first == b.first && a.count == b.count && a.texture == b.texture && a.clear == b.clear &&
                        a.blend == b.blend && a.wraps == b.wraps && a.scissorTop == b.scissorTop &&
                        a.scissorBottom == b.scissorBottom)
                << "frame " << f << ", draw " << d;
            if (b.clear) {
                const Color c = quads[std::size_t(b.first)].corners[0].colour;
                EXPECT_TRUE(sameColour(a.clearColour, c) && sameColour(b.clearColour, c))
                    << "frame " << f << ", draw " << d;
            }
        }
    }
    const std::vector<Quad> parted = frames[5];
    drawPlan::planQuads(parted.data(), int(parted.size()), WIDTH, HEIGHT, 0, &plan);
    EXPECT_EQ(plan.drawCount, 7);  // sprite; copy; turned; wrapping; translucent and turned; texture 2; flat
}

// ---- the kept sky --------------------------------------------------------------------------------

std::vector<Quad> skyFrame(Color lastBand)
{
    std::vector<Quad> quads = {clearing(BLACK), flat(0.0f, 0.0f, 1200.0f, 600.0f)};
    for (int band = 0; band < 3; ++band) quads.push_back(flat(0.0f, float(band * 10), 1200.0f, 10.0f, TRANSLUCENT));
    quads.push_back(flat(0.0f, 30.0f, 1200.0f, 10.0f, lastBand));
    quads.push_back(rectangle(10.5f, 20.0f, 40.0f, 40.0f, SPRITE, drawPlan::OPAQUE_ROWS(4)));  // ends the opening
    return quads;
}

int keptFor(drawPlan::KeptSky& sky, const std::vector<Quad>& quads, bool* redraw)
{
    return drawPlan::useKeptSky(sky, quads.data(), int(quads.size()), WIDTH, HEIGHT, redraw);
}

TEST(KeptSky, TwoFramesOpeningAlikeKeepTheWholeOpening)
{
    static drawPlan::KeptSky sky{};
    sky = drawPlan::KeptSky{};
    const std::vector<Quad> frame = skyFrame(TRANSLUCENT);
    EXPECT_EQ(drawPlan::openingLength(frame.data(), int(frame.size()), WIDTH, HEIGHT), 6);
    bool redraw = true;
    EXPECT_EQ(keptFor(sky, frame, &redraw), 0) << "the first frame has nothing to compare with";
    EXPECT_FALSE(redraw);
    EXPECT_EQ(keptFor(sky, frame, &redraw), 6) << "the second frame keeps every rectangle of the opening";
    EXPECT_TRUE(redraw);
    ASSERT_EQ(sky.count, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sky.quads[i].corners[0].y, frame[std::size_t(i)].corners[0].y) << i;
    EXPECT_EQ(keptFor(sky, frame, &redraw), 6) << "the third copies it";
    EXPECT_FALSE(redraw);
    // The last band changes: the kept picture no longer stands for the opening; the next frame
    // keeps what the two share.
    const std::vector<Quad> changed = skyFrame(Color{255, 0, 0, 100});
    EXPECT_EQ(keptFor(sky, changed, &redraw), 5);
    EXPECT_TRUE(redraw);
}

TEST(KeptSky, OnlyFlatWholePixelOpeningsCoveringTheWindowAreKept)
{
    std::vector<Quad> offEdge = skyFrame(TRANSLUCENT);
    offEdge[3].corners[0].x = offEdge[3].corners[3].x = 0.5f;  // a band off the pixel grid ends the opening
    EXPECT_EQ(drawPlan::openingLength(offEdge.data(), int(offEdge.size()), WIDTH, HEIGHT), 3);
    const std::vector<Quad> frame = skyFrame(TRANSLUCENT);
    const std::vector<Quad> notCovering(frame.begin() + 2, frame.end());
    EXPECT_EQ(drawPlan::openingLength(notCovering.data(), int(notCovering.size()), WIDTH, HEIGHT), 0);
    std::vector<Quad> gradient = skyFrame(TRANSLUCENT);
    gradient[4].corners[3].colour = BLACK;  // two colours
    EXPECT_EQ(drawPlan::openingLength(gradient.data(), int(gradient.size()), WIDTH, HEIGHT), 4);
}

}  // namespace
