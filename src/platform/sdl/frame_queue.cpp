// The frame's quads wait here until EndDrawing, in draw order. Then, walking back from the last,
// each quad loses the rows that certainly change nothing on screen: rows that sample only fully
// clear texels, and rows that nearer, fully opaque pixels drawn later will cover anyway. What is
// left goes to SDL_RenderGeometry in as few calls as the picture allows (batches.cpp).
//
// Leaving out rows is done with the clip rectangle, never by cutting the geometry, so every pixel
// that is drawn is rasterised and sampled exactly as before.
#include <SDL.h>

#include <cmath>

#include "platform/frame_stats.h"
#include "platform/sdl/quad_geometry.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using sdl::QueuedQuad;

constexpr int MAX_QUEUED_QUADS = 8192;  // a full frame; past it the queue is handed over early
constexpr int MAX_ROWS = 4096;          // rows of the window whose coverage is tracked
constexpr float EDGE_EPSILON = 0.01f;   // pixels: rasterisation may round an edge this much either way
constexpr float TEXEL_EPSILON = 0.01f;  // texels: sampling may round a coordinate this much
constexpr int FULL_TOP = sdl::WHOLE_TOP;
constexpr int FULL_BOTTOM = sdl::WHOLE_BOTTOM;

// Columns [left, right) of a row certainly covered by opaque pixels of later quads.
struct RowCover {
    int left;
    int right;
};

QueuedQuad queue[MAX_QUEUED_QUADS];
int queuedCount = 0;
RowCover cover[MAX_ROWS];

bool shortcuts = true;
bool frameOpening = false;  // the next hand-over starts a frame
int outputWidth = 0;
int outputHeight = 0;
FrameStats counting{};
FrameStats presented{};
void* capturePixels = nullptr;

// ---- what a quad touches -------------------------------------------------------------------------

using sdl::Bounds;
using sdl::boundsOf;
using sdl::clampInt;
using sdl::endTouched;
using sdl::firstTouched;
using sdl::upright;

// Rows (or columns) whose pixel centres are certainly inside [from, to).
int firstCertain(float from, int limit) { return clampInt(std::ceil(from + EDGE_EPSILON - 0.5f), 0, limit); }
int endCertain(float to, int limit) { return clampInt(std::floor(to - EDGE_EPSILON - 0.5f) + 1.0f, 0, limit); }

// The texel rows a pixel row may sample, lowest and highest, by nearest neighbour.
void sampledRows(const QueuedQuad& q, int row, int* low, int* high)
{
    const SDL_Vertex& top = q.corners[0];
    const SDL_Vertex& bottom = q.corners[3];
    const float height = bottom.position.y - top.position.y;
    const float along = height != 0.0f ? (float(row) + 0.5f - top.position.y) / height : 0.0f;
    const float texel = (top.tex_coord.y + along * (bottom.tex_coord.y - top.tex_coord.y)) * float(q.rows.height);
    *low = clampInt(std::floor(texel - TEXEL_EPSILON), 0, q.rows.height - 1);
    *high = clampInt(std::floor(texel + TEXEL_EPSILON), 0, q.rows.height - 1);
}

// Texel rows above clearTop, or from clearBottom on: the row draws nothing.
bool samplesClearTop(const QueuedQuad& q, int row)
{
    int low = 0;
    int high = 0;
    sampledRows(q, row, &low, &high);
    return high < q.rows.clearTop;
}

bool samplesClearBottom(const QueuedQuad& q, int row)
{
    int low = 0;
    int high = 0;
    sampledRows(q, row, &low, &high);
    return low >= q.rows.clearBottom;
}

bool samplesFromOpaque(const QueuedQuad& q, int row)
{
    int low = 0;
    int high = 0;
    sampledRows(q, row, &low, &high);
    return low >= q.rows.opaqueFrom;
}

bool samplesBeforeOpaqueEnd(const QueuedQuad& q, int row)
{
    int low = 0;
    int high = 0;
    sampledRows(q, row, &low, &high);
    return high < q.rows.opaqueTo;
}

using RowTest = bool (*)(const QueuedQuad&, int);

struct RowRun {
    int from;
    int to;
};

// The sampled texel row moves one way down an upright quad, so each test above holds on a run of
// rows at one end of the quad (or on all or none of them). Found by bisection, not row by row: the
// full pool queues a thousand sprites a frame.
RowRun rowsWhere(const QueuedQuad& q, int top, int bottom, RowTest test)
{
    if (top >= bottom) return RowRun{top, top};
    const bool first = test(q, top);
    const bool last = test(q, bottom - 1);
    if (first == last) return first ? RowRun{top, bottom} : RowRun{top, top};
    int same = top;  // test(same) == first; the change lies in (same, differs]
    int differs = bottom - 1;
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
    return RowRun{from, to > from ? to : from};
}

// Rows [top, bottom) less the runs of clear rows at either end.
RowRun rowsShowingSomething(const QueuedQuad& q, int top, int bottom)
{
    RowRun kept{top, bottom};
    if (q.texture == nullptr || q.rows.height <= 0) return kept;
    const RowTest CLEAR_TESTS[2] = {samplesClearTop, samplesClearBottom};
    for (RowTest test : CLEAR_TESTS) {
        const RowRun clear = rowsWhere(q, top, bottom, test);
        if (clear.from >= clear.to) continue;
        if (clear.from == top && clear.to == bottom) return RowRun{top, top};
        if (clear.from == top && clear.to > kept.from) kept.from = clear.to;
        if (clear.to == bottom && clear.from < kept.to) kept.to = clear.from;
    }
    return kept;
}

// The rows of [top, bottom) that draw fully opaque pixels.
RowRun opaqueRows(const QueuedQuad& q, int top, int bottom)
{
    if (q.corners[0].color.a != 255 || q.corners[3].color.a != 255) return RowRun{top, top};
    if (q.texture == nullptr) return RowRun{top, bottom};
    if (q.rows.height <= 0) return RowRun{top, top};
    return intersect(rowsWhere(q, top, bottom, samplesFromOpaque), rowsWhere(q, top, bottom, samplesBeforeOpaqueEnd));
}

// ---- coverage, from the last quad back -----------------------------------------------------------

void clearCover()
{
    for (RowCover& row : cover) row = RowCover{0, 0};
}

bool covered(int row, int left, int right)
{
    return row < MAX_ROWS && cover[row].left <= left && cover[row].right >= right && right > left;
}

// One interval per row: a new one joins it where they meet, else the wider one stays.
void addCover(int row, int left, int right)
{
    if (row >= MAX_ROWS || right <= left) return;
    RowCover& c = cover[row];
    if (left <= c.right && right >= c.left && c.right > c.left) {
        c.left = left < c.left ? left : c.left;
        c.right = right > c.right ? right : c.right;
    } else if (right - left > c.right - c.left) {
        c = RowCover{left, right};
    }
}

void coverEverything()
{
    for (int row = 0; row < outputHeight && row < MAX_ROWS; ++row) cover[row] = RowCover{0, outputWidth};
}

// Rows left out are those that draw nothing and, at either end of what is left, those that later
// quads certainly cover.
void decideRows(QueuedQuad& q)
{
    q.keepTop = FULL_TOP;
    q.keepBottom = FULL_BOTTOM;
    if (q.clear) {
        coverEverything();
        return;
    }
    if (!upright(q.corners)) return;
    const Bounds b = boundsOf(q.corners);
    const int left = firstTouched(b.left, outputWidth);
    const int right = endTouched(b.right, outputWidth);
    RowRun kept = rowsShowingSomething(q, firstTouched(b.top, outputHeight), endTouched(b.bottom, outputHeight));
    while (kept.from < kept.to && covered(kept.from, left, right)) ++kept.from;
    while (kept.from < kept.to && covered(kept.to - 1, left, right)) --kept.to;
    q.keepTop = kept.from < kept.to ? kept.from : 0;
    q.keepBottom = kept.from < kept.to ? kept.to : 0;
    const int coverLeft = firstCertain(b.left, outputWidth);
    const int coverRight = endCertain(b.right, outputWidth);
    const RowRun opaque = opaqueRows(q, firstCertain(b.top, outputHeight), endCertain(b.bottom, outputHeight));
    for (int row = opaque.from; row < opaque.to; ++row) addCover(row, coverLeft, coverRight);
}

// ---- handing over --------------------------------------------------------------------------------

void handOver(const QueuedQuad& q)
{
    if (q.clear) {
        sdl::batchClear(q.corners[0].color);
    } else if (q.keepTop == FULL_TOP || q.keepTop < q.keepBottom) {
        sdl::batchQuad(q);
    }
}

void refreshOutputSize()
{
    if (sdl::renderer != nullptr) SDL_GetRendererOutputSize(sdl::renderer, &outputWidth, &outputHeight);
}

}  // namespace

namespace sdl {

void queueQuad(SDL_Texture* texture, const RowProfile& rows, const SDL_Vertex* corners)
{
    if (queuedCount == MAX_QUEUED_QUADS) flushQueue();
    QueuedQuad& q = queue[queuedCount++];
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
    q.texture = texture;
    q.rows = rows;
    q.clear = false;
    if (!shortcuts) flushQueue();
}

void queueClear(SDL_Color colour)
{
    if (queuedCount == MAX_QUEUED_QUADS) flushQueue();
    QueuedQuad& q = queue[queuedCount++];
    q = QueuedQuad{};
    q.corners[0].color = colour;
    q.clear = true;
    if (!shortcuts) flushQueue();
}

bool queueUses(SDL_Texture* texture)
{
    for (int i = 0; i < queuedCount; ++i) {
        if (queue[i].texture == texture) return true;
    }
    return false;
}

// The frame's opening, when a kept picture stands for it, becomes one quad copying that picture.
int replaceOpening()
{
    QueuedQuad copy{};
    FrameStats filled{};
    const int replaced = sdl::reuseBackdrop(queue, queuedCount, outputWidth, outputHeight, &copy, &filled);
    counting.texturedPixels += filled.texturedPixels;
    counting.batches += filled.batches;
    counting.backdropQuads = replaced;
    counting.backdropDrawn = filled.batches > 0;
    if (replaced == 0) return 0;
    queue[replaced - 1] = copy;
    return replaced - 1;
}

void flushQueue()
{
    refreshOutputSize();
    const int first = shortcuts && frameOpening && sdl::renderer != nullptr ? replaceOpening() : 0;
    frameOpening = false;
    if (shortcuts) {
        clearCover();
        for (int i = queuedCount - 1; i >= first; --i) decideRows(queue[i]);
    } else {
        for (int i = 0; i < queuedCount; ++i) queue[i].keepTop = FULL_TOP;
    }
    if (sdl::renderer != nullptr) {
        sdl::openBatches(outputWidth, outputHeight, &counting);
        for (int i = first; i < queuedCount; ++i) handOver(queue[i]);
        sdl::closeBatches();
    }
    queuedCount = 0;
}

void startFrameStats()
{
    counting = FrameStats{};
    frameOpening = true;
}

void finishFrame()
{
    flushQueue();
    if (capturePixels != nullptr && sdl::renderer != nullptr) {
        SDL_RenderReadPixels(sdl::renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capturePixels, outputWidth * 4);
    }
    capturePixels = nullptr;
}

void finishFrameStats(double spinMs)
{
    presented = counting;
    presented.spinMs = spinMs;
}

void discardQueue()
{
    queuedCount = 0;
    sdl::forgetBackdrop();
}

void setDrawShortcuts(bool on) { shortcuts = on; }

void captureNextFrame(void* rgbaPixels) { capturePixels = rgbaPixels; }

}  // namespace sdl

FrameStats frameStats::lastFrame() { return presented; }
