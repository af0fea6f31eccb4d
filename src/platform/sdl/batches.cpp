// The quads left after the rows are decided go to SDL_RenderGeometry in as few calls as the
// picture allows. A few batches are held open at once. A quad joins the latest held batch of its
// texture when nothing it would be drawn before overlaps it: quads whose pixels are apart may be
// drawn in either order, so every pixel still sees its quads in draw order. Where a quad might
// touch a pixel of a batch in between, it starts a batch of its own.
#include <SDL.h>

#include <cmath>

#include "platform/sdl/quad_geometry.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using sdl::MAX_BATCH_QUADS;
using sdl::QueuedQuad;
using sdl::WHOLE_BOTTOM;
using sdl::WHOLE_TOP;

constexpr int MAX_HELD_BATCHES = 8;
// A batch's clip spans the rows its quads keep. A quad joins a batch (same texture) unless widening
// the clip for it would draw more than this many pixels that change nothing.
constexpr long long MAX_JOIN_WASTE = 4096;
// A quad passes a held batch its reach overlaps only after a quad-by-quad look, which bigger
// batches are spared: the quad then stays behind them.
constexpr int MAX_QUADS_LOOKED_AT = 16;

// Pixels [left, right) x [top, bottom) a quad may touch, with a pixel to spare on every side.
struct Box {
    int left, right, top, bottom;
};

struct Batch {
    SDL_Texture* texture;
    int clipTop;  // WHOLE_TOP: no clip
    int clipBottom;
    int width;  // the widest quad, in pixels
    Box reach;  // every quad's box, clipped or not
    int quads;
    const QueuedQuad* quad[MAX_BATCH_QUADS];
    Box box[MAX_BATCH_QUADS];
};

Batch held[MAX_HELD_BATCHES];
int heldOrder[MAX_HELD_BATCHES];  // slots of held, oldest first
int heldCount = 0;
SDL_Vertex vertices[MAX_BATCH_QUADS * 4];
int outputWidth = 0;
int outputHeight = 0;
FrameStats* counting = nullptr;

Box boxOf(const QueuedQuad& q)
{
    const sdl::Bounds b = sdl::boundsOf(q.corners);
    return Box{sdl::firstTouched(b.left, outputWidth), sdl::endTouched(b.right, outputWidth),
               sdl::firstTouched(b.top, outputHeight), sdl::endTouched(b.bottom, outputHeight)};
}

bool apart(const Box& a, const Box& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top || a.left >= a.right ||
           a.top >= a.bottom || b.left >= b.right || b.top >= b.bottom;
}

bool mightOverlap(const Batch& batch, const Box& box)
{
    if (apart(batch.reach, box)) return false;
    if (batch.quads > MAX_QUADS_LOOKED_AT) return true;
    for (int i = 0; i < batch.quads; ++i) {
        if (!apart(batch.box[i], box)) return true;
    }
    return false;
}

// Pixel centres k + 0.5 inside [low, high) and [0, limit).
long long centresWithin(float low, float high, int limit)
{
    const float first = std::fmax(std::ceil(low - 0.5f), 0.0f);
    const float end = std::fmin(std::ceil(high - 0.5f), float(limit));
    return end > first ? (long long)(end - first) : 0;
}

// Pixels a quad fills inside rows [clipTop, clipBottom): exact for upright quads, by area for
// turned ones.
long long quadPixels(const SDL_Vertex* v, int clipTop, int clipBottom)
{
    sdl::Bounds b = sdl::boundsOf(v);
    const float fullTop = b.top;
    const float fullBottom = b.bottom;
    if (clipTop != WHOLE_TOP) {
        b.top = std::fmax(b.top, float(clipTop));
        b.bottom = std::fmin(b.bottom, float(clipBottom));
    }
    const long long inside = centresWithin(b.left, b.right, outputWidth) * centresWithin(b.top, b.bottom, outputHeight);
    if (sdl::upright(v) || inside == 0) return inside;
    const float ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;
    const float dx = v[3].position.x - v[0].position.x, dy = v[3].position.y - v[0].position.y;
    const double box = double(b.right - b.left) * double(fullBottom - fullTop);
    return (long long)(std::fabs(double(ax) * dy - double(ay) * dx) * double(inside) / box);
}

void issue(Batch& batch)
{
    if (batch.clipTop == WHOLE_TOP) {
        SDL_RenderSetClipRect(sdl::renderer, nullptr);
    } else {
        const SDL_Rect clip{0, batch.clipTop, outputWidth, batch.clipBottom - batch.clipTop};
        SDL_RenderSetClipRect(sdl::renderer, &clip);
    }
    for (int q = 0; q < batch.quads; ++q) {
        for (int i = 0; i < 4; ++i) vertices[q * 4 + i] = batch.quad[q]->corners[i];
        counting->texturedPixels += quadPixels(&vertices[q * 4], batch.clipTop, batch.clipBottom);
    }
    SDL_RenderGeometry(sdl::renderer, batch.texture, vertices, batch.quads * 4, sdl::QUAD_INDICES.data(),
                       batch.quads * 6);
    ++counting->batches;
}

void issueOldest()
{
    issue(held[heldOrder[0]]);
    const int slot = heldOrder[0];
    for (int i = 1; i < heldCount; ++i) heldOrder[i - 1] = heldOrder[i];
    heldOrder[--heldCount] = slot;
}

int overlap(int top, int bottom, int clipTop, int clipBottom)
{
    const int from = top > clipTop ? top : clipTop;
    const int to = bottom < clipBottom ? bottom : clipBottom;
    return to > from ? to - from : 0;
}

// Pixels drawn in vain if the quad joins: its own rows inside the widened clip that it need not
// draw, and, at most, what the widening opens up of the rows the batch's quads reach.
long long joinWaste(const Batch& batch, const QueuedQuad& q, const Box& box)
{
    const bool whole = q.keepTop == WHOLE_TOP;
    const int width = box.right - box.left;
    if (batch.clipTop == WHOLE_TOP)
        return whole ? 0 : (long long)(box.bottom - box.top - (q.keepBottom - q.keepTop)) * width;
    if (whole) return (long long)(outputHeight - (batch.clipBottom - batch.clipTop)) * batch.width;
    const int clipTop = q.keepTop < batch.clipTop ? q.keepTop : batch.clipTop;
    const int clipBottom = q.keepBottom > batch.clipBottom ? q.keepBottom : batch.clipBottom;
    const long long own = (long long)(overlap(box.top, box.bottom, clipTop, clipBottom) - (q.keepBottom - q.keepTop)) *
                          width;
    const int opened = overlap(clipTop, batch.clipTop, batch.reach.top, batch.reach.bottom) +
                       overlap(batch.clipBottom, clipBottom, batch.reach.top, batch.reach.bottom);
    return own + (long long)opened * batch.width;
}

void join(Batch& batch, const QueuedQuad& q, const Box& box)
{
    if (q.keepTop == WHOLE_TOP) {
        batch.clipTop = WHOLE_TOP;
        batch.clipBottom = WHOLE_BOTTOM;
    } else if (batch.clipTop != WHOLE_TOP) {
        batch.clipTop = q.keepTop < batch.clipTop ? q.keepTop : batch.clipTop;
        batch.clipBottom = q.keepBottom > batch.clipBottom ? q.keepBottom : batch.clipBottom;
    }
    const int width = box.right - box.left;
    batch.width = width > batch.width ? width : batch.width;
    batch.reach = Box{box.left < batch.reach.left ? box.left : batch.reach.left,
                      box.right > batch.reach.right ? box.right : batch.reach.right,
                      box.top < batch.reach.top ? box.top : batch.reach.top,
                      box.bottom > batch.reach.bottom ? box.bottom : batch.reach.bottom};
    batch.quad[batch.quads] = &q;
    batch.box[batch.quads] = box;
    ++batch.quads;
}

void startBatch(const QueuedQuad& q, const Box& box)
{
    if (heldCount == MAX_HELD_BATCHES) issueOldest();
    Batch& batch = held[heldOrder[heldCount++]];
    batch.texture = q.texture;
    batch.clipTop = q.keepTop;
    batch.clipBottom = q.keepBottom;
    batch.width = 0;
    batch.reach = box;
    batch.quads = 0;
    join(batch, q, box);
}

}  // namespace

namespace sdl {

void openBatches(int width, int height, FrameStats* stats)
{
    outputWidth = width;
    outputHeight = height;
    counting = stats;
    heldCount = 0;
    for (int i = 0; i < MAX_HELD_BATCHES; ++i) heldOrder[i] = i;
}

// From the latest held batch back: the quad joins the first of its texture that takes it, and
// goes no further back than the first it might overlap.
void batchQuad(const QueuedQuad& q)
{
    const Box box = boxOf(q);
    for (int i = heldCount - 1; i >= 0; --i) {
        Batch& batch = held[heldOrder[i]];
        if (batch.texture == q.texture && batch.quads < MAX_BATCH_QUADS && joinWaste(batch, q, box) <= MAX_JOIN_WASTE) {
            join(batch, q, box);
            return;
        }
        if (mightOverlap(batch, box)) break;
    }
    startBatch(q, box);
}

void batchClear(SDL_Color colour)
{
    closeBatches();
    SDL_RenderSetClipRect(sdl::renderer, nullptr);  // a clear covers the whole window, whatever the clip
    SDL_SetRenderDrawColor(sdl::renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(sdl::renderer);
    ++counting->batches;
    counting->texturedPixels += (long long)outputWidth * outputHeight;
}

void closeBatches()
{
    while (heldCount > 0) issueOldest();
    SDL_RenderSetClipRect(sdl::renderer, nullptr);
}

}  // namespace sdl
