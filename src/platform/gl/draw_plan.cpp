/*
 * Plans a frame in two passes: a backward walk over the quads settles which rows each one must
 * draw, noting in the plan's cover table what opaque later quads hide, and a forward walk then
 * groups the survivors into draws with one scissor each and counts their pixels. The row decisions
 * rest on the profiles profileRows takes from a texture and on edge roundings that lean towards
 * drawing too much. Beside the plan stand two shortcuts past it, for quads queued without
 * trimming, and the comparison of successive frames' openings that decides when a kept sky may be
 * copied.
 */
#include "platform/gl/draw_plan.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using drawPlan::Plan;
using drawPlan::Quad;
using drawPlan::RowCover;
using drawPlan::RowRun;
using drawPlan::WHOLE_BOTTOM;
using drawPlan::WHOLE_TOP;

struct Bounds {
    float left, right, top, bottom;
};

// Columns and rows a quad may touch, spare pixels included, as half-open ranges: top 3 and bottom
// 7 mean rows 3 to 6.
struct Box {
    int left, right, top, bottom;
};

// The range is tested before the cast, since casting a float too large for an int is undefined.
// The negated comparison sends NaN to low as well.
int clampInt(float value, int low, int high)
{
    if (!(value > float(low))) return low;
    return value < float(high) ? int(value) : high;
}

// Upright and unturned: the only quads whose rows are worked out; any other is drawn whole.
bool upright(const Quad& q)
{
    // Exact equality is meant: the slightest turn makes a quad count as turned, and a NaN corner
    // equals nothing, so such a quad is drawn whole too. A mirrored or half-turned quad can still
    // pass, with corner 0 below corner 3.
    const drawPlan::Corner* c = q.corners;
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

Bounds boundsOf(const Quad& q)
{
    Bounds b{q.corners[0].x, q.corners[0].x, q.corners[0].y, q.corners[0].y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::fmin(b.left, q.corners[i].x);
        b.right = std::fmax(b.right, q.corners[i].x);
        b.top = std::fmin(b.top, q.corners[i].y);
        b.bottom = std::fmax(b.bottom, q.corners[i].y);
    }
    return b;
}

// A profile of height 0 marks a quad with no texture rows to consult; its pixels take the corner
// colours alone.
bool flatColoured(const Quad& q) { return q.rows.height == 0 && !q.copy; }

// The texel rows a pixel row may sample, lowest and highest, by nearest neighbour.
void sampledRows(const Quad& q, int row, int* low, int* high)
{
    const drawPlan::Corner& top = q.corners[0];
    const drawPlan::Corner& bottom = q.corners[3];
    // Negative when the quad stands upside down; the division below then still gives a share from
    // 0 to 1 inside it.
    const float height = bottom.y - top.y;
    const float along = height != 0.0f ? (float(row) + 0.5f - top.y) / height : 0.0f;
    // A centre close to a texel border yields two candidate rows. With top.y 10, bottom.y 14 and v
    // from 0 to 8, row 10 gives 0.5 / 4 * 8 = 1.0, so low is 0 and high is 1. Spare rows outside
    // the quad are clamped to the picture's first or last row.
    const float texel = top.v + along * (bottom.v - top.v);
    *low = clampInt(std::floor(texel - drawPlan::TEXEL_EPSILON), 0, q.rows.height - 1);
    *high = clampInt(std::floor(texel + drawPlan::TEXEL_EPSILON), 0, q.rows.height - 1);
}

// The texture wraps in the shader: rows are known only for a source window inside the picture.
bool rowsKnown(const Quad& q)
{
    // A mirrored quad has its larger v at the top, hence the minimum and maximum. Past the edge
    // the picture repeats, so the row tests would switch more than once down the quad and
    // bisection would miss runs.
    const float low = std::fmin(q.corners[0].v, q.corners[3].v);
    const float high = std::fmax(q.corners[0].v, q.corners[3].v);
    return q.rows.height > 0 && low >= 0.0f && high <= float(q.rows.height);
}

// The four tests below each judge by the less favourable candidate row, high against an upper
// limit and low against a lower one, so a doubtful pixel row fails. They need rowsKnown to hold
// first.
bool samplesClearTop(const Quad& q, int row)
{
    int low = 0, high = 0;
    sampledRows(q, row, &low, &high);
    return high < q.rows.clearTop;
}

bool samplesClearBottom(const Quad& q, int row)
{
    int low = 0, high = 0;
    sampledRows(q, row, &low, &high);
    return low >= q.rows.clearBottom;
}

bool samplesFromOpaque(const Quad& q, int row)
{
    int low = 0, high = 0;
    sampledRows(q, row, &low, &high);
    return low >= q.rows.opaqueFrom;
}

bool samplesBeforeOpaqueEnd(const Quad& q, int row)
{
    int low = 0, high = 0;
    sampledRows(q, row, &low, &high);
    return high < q.rows.opaqueTo;
}

using RowTest = bool (*)(const Quad&, int);

// The sampled texel row moves one way down an upright quad, so each test holds on a run of rows at
// one end of it (or on all or none). Found by bisection: the full pool draws a thousand sprites.
RowRun rowsWhere(const Quad& q, int top, int bottom, RowTest test)
{
    if (top >= bottom) return RowRun{top, top};
    // Since a test switches at most once, equal answers at both ends settle the whole range.
    const bool first = test(q, top);
    const bool last = test(q, bottom - 1);
    if (first == last) return first ? RowRun{top, bottom} : RowRun{top, top};
    int same = top;
    int differs = bottom - 1;
    // Row same answers like the top and row differs does not, until they are neighbours. If rows 0
    // to 2 of [0, 8) pass, the pair goes (0, 7), (0, 3), (1, 3), (2, 3), and the result is [0, 3).
    while (differs - same > 1) {
        const int middle = same + (differs - same) / 2;
        if (test(q, middle) == first)
            same = middle;
        else
            differs = middle;
    }
    return first ? RowRun{top, differs} : RowRun{differs, bottom};
}

RowRun intersect(RowRun a, RowRun b)
{
    const int from = a.from > b.from ? a.from : b.from;
    const int to = a.to < b.to ? a.to : b.to;
    // Ranges that do not meet give an empty run, never one with its end before its start.
    return RowRun{from, to > from ? to : from};
}

// Trims clear rows off both ends; clear rows between visible ones stay, as one scissor range
// cannot skip them.
RowRun rowsShowingSomething(const Quad& q, int top, int bottom)
{
    RowRun kept{top, bottom};
    if (!rowsKnown(q)) return kept;
    const RowTest CLEAR_TESTS[2] = {samplesClearTop, samplesClearBottom};
    for (RowTest test : CLEAR_TESTS) {
        const RowRun clear = rowsWhere(q, top, bottom, test);
        if (clear.from >= clear.to) continue;
        if (clear.from == top && clear.to == bottom) return RowRun{top, top};
        // Either clear run may lie at either end, because a mirrored quad shows the picture's
        // clear top at its bottom. So the end is found by where the run touches, not by which test
        // gave it.
        if (clear.from == top && clear.to > kept.from) kept.from = clear.to;
        if (clear.to == bottom && clear.from < kept.to) kept.to = clear.from;
    }
    return kept;
}

RowRun opaqueRows(const Quad& q, int top, int bottom)
{
    // An opaque texel hides nothing when the vertex colour fades it. Corners 0 and 3 carry the top
    // and bottom colours of the quads built in draw.cpp, so a gradient fading at one end is
    // refused too.
    if (q.corners[0].colour.a != 255 || q.corners[3].colour.a != 255) return RowRun{top, top};
    if (flatColoured(q)) return RowRun{top, bottom};
    if (!rowsKnown(q)) return RowRun{top, top};
    // One test cuts off the rows before the opaque run and the other those after it; what passes
    // both samples inside the run.
    return intersect(rowsWhere(q, top, bottom, samplesFromOpaque), rowsWhere(q, top, bottom, samplesBeforeOpaqueEnd));
}

// ---- coverage, from the last quad back -------------------------------------------------------------

struct Target {
    int width;
    int height;
    unsigned shortcuts;
    Plan* plan;
};

bool covered(const Target& t, int row, int left, int right)
{
    // Rows beyond the table count as not covered, so on taller targets they are simply drawn.
    if (row >= drawPlan::MAX_ROWS) return false;
    const RowCover& c = t.plan->cover[row];
    return c.left <= left && c.right >= right && right > left;
}

// One interval per row: a new one joins it where they meet, else the wider one stays.
void addCover(Target& t, int row, int left, int right)
{
    if (row >= drawPlan::MAX_ROWS || right <= left) return;
    RowCover& c = t.plan->cover[row];
    // With [0, 10) stored, [10, 30) extends it to [0, 30), while a later [50, 60) is narrower and
    // is dropped. Forgetting an interval costs some drawing but hides nothing wrongly.
    if (left <= c.right && right >= c.left && c.right > c.left) {
        c.left = left < c.left ? left : c.left;
        c.right = right > c.right ? right : c.right;
    } else if (right - left > c.right - c.left) {
        c = RowCover{left, right};
    }
}

RowRun decideRows(Target& t, const Quad& q)
{
    const RowRun whole{WHOLE_TOP, WHOLE_BOTTOM};
    if ((t.shortcuts & (drawPlan::SHORTCUT_CLEAR_ROWS | drawPlan::SHORTCUT_COVERED_ROWS)) == 0) return whole;
    // A clear is not trimmed itself, but it hides whatever came before it, so it marks the tracked
    // rows as covered across the full width.
    if (q.clear) {
        if (t.shortcuts & drawPlan::SHORTCUT_COVERED_ROWS) {
            for (int row = 0; row < t.height && row < drawPlan::MAX_ROWS; ++row)
                t.plan->cover[row] = RowCover{0, t.width};
        }
        return whole;
    }
    if (!upright(q)) return whole;
    const Bounds b = boundsOf(q);
    const int left = drawPlan::firstTouched(b.left, t.width);
    const int right = drawPlan::endTouched(b.right, t.width);
    const int top = drawPlan::firstTouched(b.top, t.height);
    const int bottom = drawPlan::endTouched(b.bottom, t.height);
    RowRun kept = (t.shortcuts & drawPlan::SHORTCUT_CLEAR_ROWS) ? rowsShowingSomething(q, top, bottom)
                                                                : RowRun{top, bottom};
    // The cover table holds later quads alone at this point. Adding this quad's own rows before
    // the two loops would make it hide itself. Covered rows are taken off the ends only, since the
    // result must stay one range.
    if (t.shortcuts & drawPlan::SHORTCUT_COVERED_ROWS) {
        while (kept.from < kept.to && covered(t, kept.from, left, right)) ++kept.from;
        while (kept.from < kept.to && covered(t, kept.to - 1, left, right)) --kept.to;
        // What the quad may touch was rounded outwards; what it hides is rounded inwards, so a
        // pixel on a doubtful edge is drawn by both quads rather than by neither.
        const int coverLeft = drawPlan::firstCertain(b.left, t.width);
        const int coverRight = drawPlan::endCertain(b.right, t.width);
        const RowRun opaque = opaqueRows(q, drawPlan::firstCertain(b.top, t.height),
                                         drawPlan::endCertain(b.bottom, t.height));
        for (int row = opaque.from; row < opaque.to; ++row) addCover(t, row, coverLeft, coverRight);
    }
    if ((t.shortcuts & (drawPlan::SHORTCUT_CLEAR_ROWS | drawPlan::SHORTCUT_COVERED_ROWS)) == 0) return whole;
    return kept.from < kept.to ? kept : RowRun{0, 0};
}

// ---- draws ---------------------------------------------------------------------------------------

bool leftOut(RowRun r) { return r.from != WHOLE_TOP && r.from >= r.to; }

Box boxOf(const Target& t, const Quad& q)
{
    const Bounds b = boundsOf(q);
    return Box{drawPlan::firstTouched(b.left, t.width), drawPlan::endTouched(b.right, t.width),
               drawPlan::firstTouched(b.top, t.height), drawPlan::endTouched(b.bottom, t.height)};
}

int overlap(int top, int bottom, int from, int to)
{
    const int a = top > from ? top : from;
    const int b = bottom < to ? bottom : to;
    return b > a ? b - a : 0;
}

// What the draw so far reaches, for the cost of widening its scissor.
struct Reach {
    int top, bottom, width;
};

// Pixels drawn in vain if the quad joins: its own rows inside the widened scissor that it need not
// draw, and, at most, what the widening opens up of the rows the draw's quads reach.
long long joinWaste(const drawPlan::Draw& d, const Reach& reach, RowRun kept, const Box& box)
{
    // Four cases follow from whether the draw and the quad have scissors. A draw without one stays
    // without, so a trimmed quad wastes the rows it had saved.
    const bool whole = kept.from == WHOLE_TOP;
    const int width = box.right - box.left;
    if (d.scissorTop == WHOLE_TOP) return whole ? 0 : (long long)(box.bottom - box.top - (kept.to - kept.from)) * width;
    if (whole) {
        // A whole quad would lift the draw's scissor, bringing back the rows it was cutting off
        // from the quads already in it.
        const int outside = (reach.bottom - reach.top) -
                            overlap(reach.top, reach.bottom, d.scissorTop, d.scissorBottom);
        return (long long)outside * reach.width;
    }
    // Say the draw is cut to [10, 20) and reaches rows [8, 22), 50 wide, and a quad 50 wide with
    // box [29, 41) keeps [30, 40). The joint scissor [10, 40) adds one needless row of the quad
    // and opens rows 20 and 21 of the draw: 50 + 100 = 150 pixels, well under the limit.
    const int top = kept.from < d.scissorTop ? kept.from : d.scissorTop;
    const int bottom = kept.to > d.scissorBottom ? kept.to : d.scissorBottom;
    const long long own = (long long)(overlap(box.top, box.bottom, top, bottom) - (kept.to - kept.from)) * width;
    const int opened = overlap(top, d.scissorTop, reach.top, reach.bottom) +
                       overlap(d.scissorBottom, bottom, reach.top, reach.bottom);
    return own + (long long)opened * reach.width;
}

// The scissor only grows, and once lifted it stays lifted, so quads already in the draw lose none
// of their rows. The reach keeps the widest quad's width, which makes later waste estimates err
// upwards.
void widen(drawPlan::Draw& d, Reach& reach, RowRun kept, const Box& box)
{
    if (kept.from == WHOLE_TOP) {
        d.scissorTop = WHOLE_TOP;
        d.scissorBottom = WHOLE_BOTTOM;
    } else if (d.scissorTop != WHOLE_TOP) {
        d.scissorTop = kept.from < d.scissorTop ? kept.from : d.scissorTop;
        d.scissorBottom = kept.to > d.scissorBottom ? kept.to : d.scissorBottom;
    }
    reach.top = box.top < reach.top ? box.top : reach.top;
    reach.bottom = box.bottom > reach.bottom ? box.bottom : reach.bottom;
    reach.width = box.right - box.left > reach.width ? box.right - box.left : reach.width;
}

// Pixel centres k + 0.5 inside [low, high) and [0, limit).
long long centresWithin(float low, float high, int limit)
{
    // From 2.3 to 5.5 this gives ceil(1.8) = 2 and ceil(5.0) = 5: three centres, 2.5, 3.5 and 4.5.
    // The one at 5.5 lies on the open end and is not counted.
    const float first = std::fmax(std::ceil(low - 0.5f), 0.0f);
    const float end = std::fmin(std::ceil(high - 0.5f), float(limit));
    return end > first ? (long long)(end - first) : 0;
}

// Pixels a quad fills inside its draw's scissor: exact for upright quads, by area for turned ones.
long long quadPixels(const Target& t, const Quad& q, const drawPlan::Draw& d)
{
    if (q.clear) return (long long)t.width * t.height;
    Bounds b = boundsOf(q);
    // The uncut height is kept because the area ratio below compares the whole quad with its whole
    // bounds.
    const float fullTop = b.top;
    const float fullBottom = b.bottom;
    if (d.scissorTop != WHOLE_TOP) {
        b.top = std::fmax(b.top, float(d.scissorTop));
        b.bottom = std::fmin(b.bottom, float(d.scissorBottom));
    }
    const long long inside = centresWithin(b.left, b.right, t.width) * centresWithin(b.top, b.bottom, t.height);
    // Leaving on zero also keeps the division below from meeting bounds with no area.
    if (upright(q) || inside == 0) return inside;
    const drawPlan::Corner* c = q.corners;
    const double ax = double(c[1].x) - double(c[0].x), ay = double(c[1].y) - double(c[0].y);
    const double dx = double(c[3].x) - double(c[0].x), dy = double(c[3].y) - double(c[0].y);
    const double box = double(b.right - b.left) * double(fullBottom - fullTop);
    // The cross product of two sides is the quad's area; its share of the bounds scales the
    // centres counted. A diamond with corners (10, 0), (20, 10), (10, 20), (0, 10) has area 200 in
    // bounds of 400, so 400 centres become 200.
    return (long long)(std::fabs(ax * dy - ay * dx) * double(inside) / box);
}

// Drawn by the same GL state, so that one draw may carry both.
bool alike(const drawPlan::Draw& open, const Quad& q)
{
    // Clears never merge, and a quad queued after one starts a new draw, so the clear keeps its
    // place in the order.
    return !q.clear && !open.clear && open.texture == q.texture && open.blend == !q.copy && open.wraps == q.wraps;
}

// A draw of the one quad, whole.
drawPlan::Draw drawOf(const Quad& q, int first)
{
    // The count starts at 0; whoever opens the draw adds the quad to it.
    const Color colour = q.clear ? q.corners[0].colour : Color{0, 0, 0, 0};
    return drawPlan::Draw{first, 0, q.texture, q.clear, !q.copy, q.wraps, WHOLE_TOP, WHOLE_BOTTOM, colour};
}

void makeDraws(Target& t, const Quad* quads, int count)
{
    Plan& p = *t.plan;
    Reach reach{};
    drawPlan::Draw* open = nullptr;
    for (int i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const RowRun kept = p.kept[i];
        // Skipped before the open draw is looked at, so a hidden quad with another texture does
        // not split the draw around it.
        if (leftOut(kept)) continue;
        const Box box = boxOf(t, q);
        // Only the latest draw is considered: joining an earlier one would paint the quad beneath
        // those drawn in between.
        const bool joins = open != nullptr && alike(*open, q) &&
                           joinWaste(*open, reach, kept, box) <= drawPlan::MAX_JOIN_WASTE;
        if (joins) {
            widen(*open, reach, kept, box);
        } else {
            open = &p.draws[p.drawCount++];
            *open = drawOf(q, p.orderCount);
            if (!q.clear) open->scissorTop = kept.from, open->scissorBottom = kept.to;
            reach = Reach{box.top, box.bottom, box.right - box.left};
        }
        p.order[p.orderCount++] = i;
        ++open->count;
    }
    // Pixels are counted after the grouping, because a scissor may still widen until the last quad
    // has joined.
    for (int d = 0; d < p.drawCount; ++d) {
        const drawPlan::Draw& draw = p.draws[d];
        for (int k = 0; k < draw.count; ++k) p.pixels += quadPixels(t, quads[p.order[draw.first + k]], draw);
    }
}

// ---- the kept sky --------------------------------------------------------------------------------

bool whole(float value) { return std::floor(value) == value; }

bool sameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Their pixels do not depend on how the rasteriser rounds an edge or a texture coordinate, so
// drawing them into a picture and copying that gives the very pixels drawing them directly gives.
bool flatWholeRectangle(const Quad& q)
{
    if (q.clear) return true;
    if (!flatColoured(q) || !upright(q)) return false;
    for (const drawPlan::Corner& c : q.corners) {
        if (!whole(c.x) || !whole(c.y) || !sameColour(c.colour, q.corners[0].colour)) return false;
    }
    return true;
}

// The first quad must hide whatever the target held, or a copied picture could differ from direct
// drawing. Looking at one corner's alpha is enough, as openingLength has already found the four
// colours equal.
bool coversTarget(const Quad& q, int width, int height)
{
    if (q.clear) return true;
    const Bounds b = boundsOf(q);
    return q.corners[0].colour.a == 255 && b.left <= 0.0f && b.top <= 0.0f && b.right >= float(width) &&
           b.bottom >= float(height);
}

bool sameQuad(const Quad& a, const Quad& b)
{
    // Corners are compared byte by byte, so 0.0 and -0.0 count as different; that can cost a
    // redraw but never a wrong match.
    return a.clear == b.clear && a.texture == b.texture && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

int sharedLength(const Quad* a, const Quad* b, int count)
{
    int length = 0;
    while (length < count && sameQuad(a[length], b[length])) ++length;
    return length;
}

}  // namespace

drawPlan::RowProfile drawPlan::profileRows(const Color* pixels, int width, int height)
{
    // clearTop starts at height, meaning no visible row found yet. For six rows that are clear,
    // half, opaque, opaque, half, clear, the result is clearTop 1, opaque run [2, 4) and
    // clearBottom 5.
    RowProfile rows{height, height, 0, 0, 0};
    int run = 0;
    for (int y = 0; y < height; ++y) {
        const Color* row = pixels + std::size_t(y) * std::size_t(width);
        bool clear = true;
        bool opaque = true;
        for (int x = 0; x < width && (clear || opaque); ++x) {
            clear = clear && row[x].a == 0;
            opaque = opaque && row[x].a == 255;
        }
        if (!clear) {
            if (rows.clearTop == height) rows.clearTop = y;
            rows.clearBottom = y + 1;
        }
        run = opaque ? run + 1 : 0;
        // Strictly longer, so of two equal runs the upper one stays.
        if (run > rows.opaqueTo - rows.opaqueFrom) {
            rows.opaqueFrom = y + 1 - run;
            rows.opaqueTo = y + 1;
        }
    }
    // A wholly clear picture is described by the top range alone; the bottom range is made empty.
    if (rows.clearTop == height) rows.clearBottom = height;
    return rows;
}

int drawPlan::firstTouched(float from, int limit)
{
    // An edge at 10.2 has row 10 as its first centre inside, and the spare pixel makes that 9.
    return clampInt(std::ceil(from - 0.5f) - float(SPARE_PIXELS), 0, limit);
}

int drawPlan::endTouched(float to, int limit) { return clampInt(std::ceil(to - 0.5f) + float(SPARE_PIXELS), 0, limit); }

// An edge at 10.5 runs through the centre of row 10, so the first certain row is 11.
int drawPlan::firstCertain(float from, int limit) { return clampInt(std::ceil(from + EDGE_EPSILON - 0.5f), 0, limit); }

int drawPlan::endCertain(float to, int limit)
{
    // An edge at 20.5 gives floor(19.99) + 1 = 20, leaving row 19 as the last certain one.
    return clampInt(std::floor(to - EDGE_EPSILON - 0.5f) + 1.0f, 0, limit);
}

// Count may not exceed MAX_QUADS, the size of the plan's arrays. The plan can be reused from frame
// to frame, as its counters are reset here.
void drawPlan::planQuads(const Quad* quads, int count, int width, int height, unsigned shortcuts, Plan* plan)
{
    plan->orderCount = 0;
    plan->drawCount = 0;
    plan->pixels = 0;
    Target t{width, height, shortcuts, plan};
    if (shortcuts & SHORTCUT_COVERED_ROWS) {
        for (RowCover& row : plan->cover) row = RowCover{0, 0};
    }
    // Last to first, because a quad can be hidden only by those drawn after it. Grouping has to
    // wait until this walk is done.
    for (int i = count - 1; i >= 0; --i) plan->kept[i] = decideRows(t, quads[i]);
    makeDraws(t, quads, count);
}

void drawPlan::addUnplanned(const Quad& quad, int index, Draw* draws, int* drawCount)
{
    // With nothing left out, a quad's number is also its place in the order, so the draw can start
    // at index. That holds only if quads arrive one by one with rising numbers.
    Draw* open = *drawCount > 0 ? &draws[*drawCount - 1] : nullptr;
    if (open == nullptr || !alike(*open, quad)) {
        open = &draws[(*drawCount)++];
        *open = drawOf(quad, index);
    }
    ++open->count;
}

long long drawPlan::wholePixels(const Quad& quad, int width, int height)
{
    // quadPixels reads just the target's size, so no plan is needed here.
    const Target t{width, height, 0, nullptr};
    const Draw whole = drawOf(quad, 0);
    return quadPixels(t, quad, whole);
}

int drawPlan::openingLength(const Quad* quads, int count, int width, int height)
{
    // Without a first quad that fills the target there is no opening, however many flat rectangles
    // follow.
    if (count == 0 || !flatWholeRectangle(quads[0]) || !coversTarget(quads[0], width, height)) return 0;
    int length = 1;
    while (length < count && length < MAX_SKY_QUADS && flatWholeRectangle(quads[length])) ++length;
    return length;
}

// With both counts starting at zero and five equal quads opening each frame, the first frame
// returns 0 and remembers them, the second returns 5 with *redraw set, and the third returns 5
// without a redraw.
int drawPlan::useKeptSky(KeptSky& sky, const Quad* quads, int count, int width, int height, bool* redraw)
{
    *redraw = false;
    const int opening = openingLength(quads, count, width, height);
    // The size of the opening is checked before the comparison, which would otherwise read past
    // this frame's quads. A kept run shorter than the opening remains in use and is not lengthened
    // while it matches; the other quads are left to be drawn as usual.
    const bool stillKept = sky.width == width && sky.height == height && sky.count >= MIN_SKY_QUADS &&
                           sky.count <= opening && sharedLength(quads, sky.quads, sky.count) == sky.count;
    if (!stillKept) {
        sky.count = 0;
        // A changed quad cuts the shared run at its place: if the fourth of five differs, the
        // first three become the new picture. A new target size also leads here, even when the
        // quads are the same.
        const int shared = sharedLength(quads, sky.lastOpening, opening < sky.lastCount ? opening : sky.lastCount);
        if (shared >= MIN_SKY_QUADS) {
            for (int i = 0; i < shared; ++i) sky.quads[i] = quads[i];
            sky.count = shared;
            sky.width = width;
            sky.height = height;
            *redraw = true;
        }
    }
    // Remembered last, since the comparison above still needs the previous frame's opening. It
    // runs on frames that keep the picture too, so a later change is measured against its direct
    // predecessor.
    for (int i = 0; i < opening; ++i) sky.lastOpening[i] = quads[i];
    sky.lastCount = opening;
    return sky.count;
}
