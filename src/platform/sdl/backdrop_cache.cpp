// The sky is a white rectangle under forty translucent bands, the same every frame: drawn as it is,
// most of its pixels are blended twice. Kept drawn in a texture of the window's size, it costs one
// copy instead, which the queue then cuts down like any opaque quad.
//
// Only flat, single-colour rectangles on whole pixels are kept. Their pixels do not depend on how
// the rasteriser rounds an edge or a texture coordinate, so drawing them into a texture and copying
// that out gives the very pixels drawing them into the window gives: the blending is the same, and
// no pixel centre lies on an edge, whichever way up the texture is.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/sdl/quad_geometry.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int MAX_KEPT_QUADS = 256;
constexpr int MIN_KEPT_QUADS = 2;  // one rectangle alone is no cheaper copied than drawn

using sdl::QueuedQuad;

QueuedQuad kept[MAX_KEPT_QUADS];  // what the kept picture shows, in draw order
int keptCount = 0;
QueuedQuad lastOpening[MAX_KEPT_QUADS];  // the previous frame's opening
int lastOpeningCount = 0;
SDL_Texture* picture = nullptr;
int pictureWidth = 0;
int pictureHeight = 0;

bool whole(float value) { return std::floor(value) == value; }

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool flatWholeRectangle(const QueuedQuad& q)
{
    if (q.clear) return true;
    if (q.texture != nullptr) return false;
    const SDL_Vertex* v = q.corners;
    if (!sdl::upright(v)) return false;
    for (int i = 0; i < 4; ++i) {
        if (!whole(v[i].position.x) || !whole(v[i].position.y) || !sameColour(v[i].color, v[0].color)) return false;
    }
    return true;
}

// What was on screen before the frame never shows through: the opening starts with a clear or an
// opaque rectangle over the whole window.
bool coversWindow(const QueuedQuad& q, int width, int height)
{
    if (q.clear) return true;
    const sdl::Bounds b = sdl::boundsOf(q.corners);
    return q.corners[0].color.a == 255 && b.left <= 0.0f && b.top <= 0.0f && b.right >= float(width) &&
           b.bottom >= float(height);
}

int openingLength(const QueuedQuad* queue, int count, int width, int height)
{
    if (count == 0 || !flatWholeRectangle(queue[0]) || !coversWindow(queue[0], width, height)) return 0;
    int length = 1;
    while (length < count && length < MAX_KEPT_QUADS && flatWholeRectangle(queue[length])) ++length;
    return length;
}

bool sameQuad(const QueuedQuad& a, const QueuedQuad& b)
{
    return a.clear == b.clear && a.texture == b.texture && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

int sharedLength(const QueuedQuad* a, const QueuedQuad* b, int count)
{
    int length = 0;
    while (length < count && sameQuad(a[length], b[length])) ++length;
    return length;
}

bool makePicture(int width, int height)
{
    if (picture != nullptr && pictureWidth == width && pictureHeight == height) return true;
    if (picture != nullptr) SDL_DestroyTexture(picture);
    picture = nullptr;
    if (!SDL_RenderTargetSupported(sdl::renderer)) return false;
    picture = SDL_CreateTexture(sdl::renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (picture == nullptr) return false;
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    pictureWidth = width;
    pictureHeight = height;
    return true;
}

// Draws the kept quads into the picture through the same batching as the window's quads, each
// whole (the frame's later quads may cover parts of the window, never of the picture).
bool drawPicture(int width, int height, FrameStats* filled)
{
    if (!makePicture(width, height) || SDL_SetRenderTarget(sdl::renderer, picture) != 0) return false;
    sdl::openBatches(width, height, filled);
    for (int i = 0; i < keptCount; ++i) {
        kept[i].keepTop = sdl::WHOLE_TOP;
        kept[i].keepBottom = sdl::WHOLE_BOTTOM;
        if (kept[i].clear) {
            sdl::batchClear(kept[i].corners[0].color);
        } else {
            sdl::batchQuad(kept[i]);
        }
    }
    sdl::closeBatches();
    SDL_SetRenderTarget(sdl::renderer, nullptr);
    return true;
}

QueuedQuad copyOfPicture(int width, int height)
{
    QueuedQuad copy{};
    const float w = float(width);
    const float h = float(height);
    const SDL_Color opaque{255, 255, 255, 255};
    copy.corners[0] = SDL_Vertex{SDL_FPoint{0.0f, 0.0f}, opaque, SDL_FPoint{0.0f, 0.0f}};
    copy.corners[1] = SDL_Vertex{SDL_FPoint{w, 0.0f}, opaque, SDL_FPoint{1.0f, 0.0f}};
    copy.corners[2] = SDL_Vertex{SDL_FPoint{w, h}, opaque, SDL_FPoint{1.0f, 1.0f}};
    copy.corners[3] = SDL_Vertex{SDL_FPoint{0.0f, h}, opaque, SDL_FPoint{0.0f, 1.0f}};
    copy.texture = picture;
    copy.rows = sdl::RowProfile{height, 0, 0, height, height};
    return copy;
}

void remember(const QueuedQuad* queue, int length)
{
    for (int i = 0; i < length; ++i) lastOpening[i] = queue[i];
    lastOpeningCount = length;
}

}  // namespace

namespace sdl {

int reuseBackdrop(const QueuedQuad* queue, int count, int width, int height, QueuedQuad* copy, FrameStats* filled)
{
    const int opening = openingLength(queue, count, width, height);
    const bool stillKept = picture != nullptr && pictureWidth == width && pictureHeight == height &&
                           keptCount >= MIN_KEPT_QUADS && keptCount <= opening &&
                           sharedLength(queue, kept, keptCount) == keptCount;
    if (!stillKept) {
        keptCount = 0;
        const int shared = sharedLength(queue, lastOpening, opening < lastOpeningCount ? opening : lastOpeningCount);
        if (shared >= MIN_KEPT_QUADS) {
            for (int i = 0; i < shared; ++i) kept[i] = queue[i];
            keptCount = shared;
            if (!drawPicture(width, height, filled)) keptCount = 0;
        }
    }
    remember(queue, opening);
    if (keptCount == 0) return 0;
    *copy = copyOfPicture(width, height);
    return keptCount;
}

void prepareBackdrop(int width, int height)
{
    if (sdl::renderer != nullptr) makePicture(width, height);
}

void forgetBackdrop()
{
    if (picture != nullptr && sdl::renderer != nullptr) SDL_DestroyTexture(picture);
    picture = nullptr;
    keptCount = 0;
    lastOpeningCount = 0;
}

void redrawBackdrop() { keptCount = 0; }

}  // namespace sdl
