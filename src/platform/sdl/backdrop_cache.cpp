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

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int MAX_KEPT_QUADS = 256;
constexpr int MIN_KEPT_QUADS = 2;  // one rectangle alone is no cheaper copied than drawn

using sdl::QueuedQuad;

QueuedQuad kept[MAX_KEPT_QUADS];  // what the kept picture shows, in draw order
int keptCount = 0;
QueuedQuad lastOpening[MAX_KEPT_QUADS];  // the previous frame's opening
int lastOpeningCount = 0;
SDL_Vertex vertices[MAX_KEPT_QUADS * 4];  // for drawing a new picture
int indices[MAX_KEPT_QUADS * 6];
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
    if (v[0].position.y != v[1].position.y || v[3].position.y != v[2].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return false;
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
    const SDL_Vertex* v = q.corners;
    const float left = std::fmin(v[0].position.x, v[1].position.x);
    const float right = std::fmax(v[0].position.x, v[1].position.x);
    const float top = std::fmin(v[0].position.y, v[3].position.y);
    const float bottom = std::fmax(v[0].position.y, v[3].position.y);
    return v[0].color.a == 255 && left <= 0.0f && top <= 0.0f && right >= float(width) && bottom >= float(height);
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

long long areaInWindow(const QueuedQuad& q, int width, int height)
{
    if (q.clear) return (long long)width * height;
    const SDL_Vertex* v = q.corners;
    const float left = std::fmax(std::fmin(v[0].position.x, v[1].position.x), 0.0f);
    const float right = std::fmin(std::fmax(v[0].position.x, v[1].position.x), float(width));
    const float top = std::fmax(std::fmin(v[0].position.y, v[3].position.y), 0.0f);
    const float bottom = std::fmin(std::fmax(v[0].position.y, v[3].position.y), float(height));
    return right > left && bottom > top ? (long long)(right - left) * (long long)(bottom - top) : 0;
}

// Draws queue[0, length) into the picture, in order: clears on their own, each run of rectangles in
// one call.
bool drawPicture(const QueuedQuad* queue, int length, int width, int height, FrameStats* filled)
{
    if (!makePicture(width, height) || SDL_SetRenderTarget(sdl::renderer, picture) != 0) return false;
    SDL_RenderSetClipRect(sdl::renderer, nullptr);
    int quads = 0;
    auto flush = [&]() {
        if (quads == 0) return;
        SDL_RenderGeometry(sdl::renderer, nullptr, vertices, quads * 4, indices, quads * 6);
        ++filled->batches;
        quads = 0;
    };
    for (int i = 0; i < length; ++i) {
        const QueuedQuad& q = queue[i];
        filled->texturedPixels += areaInWindow(q, width, height);
        if (q.clear) {
            flush();
            SDL_SetRenderDrawColor(sdl::renderer, q.corners[0].color.r, q.corners[0].color.g, q.corners[0].color.b,
                                   q.corners[0].color.a);
            SDL_RenderClear(sdl::renderer);
            ++filled->batches;
            continue;
        }
        constexpr int CORNERS[6] = {0, 1, 2, 0, 2, 3};
        for (int c = 0; c < 4; ++c) vertices[quads * 4 + c] = q.corners[c];
        for (int c = 0; c < 6; ++c) indices[quads * 6 + c] = quads * 4 + CORNERS[c];
        ++quads;
    }
    flush();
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
        if (shared >= MIN_KEPT_QUADS && drawPicture(queue, shared, width, height, filled)) {
            for (int i = 0; i < shared; ++i) kept[i] = queue[i];
            keptCount = shared;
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
