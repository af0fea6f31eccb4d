// Textures and drawing on SDL_Renderer. Every shape is float geometry built here on the CPU and
// queued for SDL_RenderGeometry (frame_queue.cpp), so fractional positions, rotation and the 2-D
// camera come out as they would on raylib's GPU path. Textures repeat past their edges as raylib's
// do; SDL cannot sample outside [0, 1], so a quad whose source window crosses an edge is cut into
// pieces there. Each texture keeps which of its rows are fully clear and fully opaque, so the
// queue can leave out rows that would change nothing.
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/placement.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int MAX_TEXTURES = 1024;  // texture id = slot + 1
constexpr int MAX_REPEATS = 64;     // per axis: more repeats than this in one draw is refused

// A small picture is held repeated (backend::repeatPicture): width and height are the texture's,
// the repeat period of every draw; imageWidth and imageHeight the picture's, as the game sees it.
struct TextureSlot {
    SDL_Texture* texture;  // nullptr: slot free
    int width;
    int height;
    int imageWidth;
    int imageHeight;
    sdl::RowProfile rows;  // of the texture, repeats included
};

// One piece of a quad edge that stays inside one repeat of the texture: from/to are fractions of
// the edge, texFrom/texTo the texture coordinates (0..1) at its ends.
struct Span {
    float from, to;
    float texFrom, texTo;
};

TextureSlot textures[MAX_TEXTURES];
placement::Affine camera = placement::IDENTITY;

bool warnedAboutRepeats = false;

TextureSlot* findTexture(unsigned int id)
{
    if (id == 0 || id > unsigned(MAX_TEXTURES)) return nullptr;
    TextureSlot* slot = &textures[id - 1];
    return slot->texture != nullptr ? slot : nullptr;
}

int freeTextureSlot()
{
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        if (textures[i].texture == nullptr) return i;
    }
    return -1;
}

void addVertex(SDL_Vertex* vertex, Vector2 position, Color color, float u, float v)
{
    *vertex = SDL_Vertex{SDL_FPoint{position.x, position.y}, SDL_Color{color.r, color.g, color.b, color.a},
                         SDL_FPoint{u, v}};
}

// Corners in the order top-left, top-right, bottom-right, bottom-left; colours per row.
void addQuad(const TextureSlot* slot, const placement::Quad& quad, const Span& x, const Span& y, Color top,
             Color bottom)
{
    SDL_Vertex vertex[4];
    addVertex(vertex + 0, placement::quadPoint(quad, x.from, y.from), top, x.texFrom, y.texFrom);
    addVertex(vertex + 1, placement::quadPoint(quad, x.to, y.from), top, x.texTo, y.texFrom);
    addVertex(vertex + 2, placement::quadPoint(quad, x.to, y.to), bottom, x.texTo, y.texTo);
    addVertex(vertex + 3, placement::quadPoint(quad, x.from, y.to), bottom, x.texFrom, y.texTo);
    sdl::queueQuad(slot != nullptr ? slot->texture : nullptr, slot != nullptr ? slot->rows : sdl::RowProfile{}, vertex);
}

bool rowAlphaAll(const Color* row, int width, unsigned char alpha)
{
    for (int x = 0; x < width; ++x) {
        if (row[x].a != alpha) return false;
    }
    return true;
}

sdl::RowProfile profileRows(const Color* pixels, int width, int height)
{
    sdl::RowProfile rows{height, height, 0, 0, 0};
    int run = 0;
    for (int y = 0; y < height; ++y) {
        const Color* row = pixels + std::size_t(y) * std::size_t(width);
        if (!rowAlphaAll(row, width, 0)) {
            if (rows.clearTop == height) rows.clearTop = y;
            rows.clearBottom = y + 1;
        }
        run = rowAlphaAll(row, width, 255) ? run + 1 : 0;
        if (run > rows.opaqueTo - rows.opaqueFrom) {
            rows.opaqueFrom = y + 1 - run;
            rows.opaqueTo = y + 1;
        }
    }
    if (rows.clearTop == height) rows.clearBottom = height;
    return rows;
}

// The profile of a picture repeated down to height rows: the clear rows above the first copy and
// below the last, and the opaque run of the first copy (all rows when the picture is opaque).
sdl::RowProfile repeatedProfile(sdl::RowProfile picture, int height)
{
    const int copiesAbove = height - picture.height;
    if (picture.opaqueFrom == 0 && picture.opaqueTo == picture.height)
        return sdl::RowProfile{height, 0, 0, height, height};
    if (picture.clearTop == picture.height) return sdl::RowProfile{height, height, 0, 0, height};
    return sdl::RowProfile{height, picture.clearTop, picture.opaqueFrom, picture.opaqueTo,
                           copiesAbove + picture.clearBottom};
}

float clampUnit(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Cuts the texel range start..end (either direction) at every multiple of period, which is where a
// repeating texture starts over. Returns the number of spans, 0 when there are too many.
int splitRepeats(float start, float end, float period, Span* spans)
{
    if (!std::isfinite(start) || !std::isfinite(end) || !(period > 0.0f)) return 0;
    const bool forward = end >= start;
    const float low = forward ? start : end;
    const float high = forward ? end : start;
    const float firstRepeat = std::floor(low / period);
    const float lastRepeat = high > low ? std::ceil(high / period) - 1.0f : firstRepeat;
    if (lastRepeat - firstRepeat >= float(MAX_REPEATS)) return 0;
    const int count = int(lastRepeat - firstRepeat) + 1;
    const float length = end - start;
    for (int i = 0; i < count; ++i) {
        const float repeat = forward ? firstRepeat + float(i) : lastRepeat - float(i);
        const float base = repeat * period;
        const float lowEnd = std::fmax(low, base);
        const float highEnd = std::fmin(high, base + period);
        const float first = forward ? lowEnd : highEnd;
        const float second = forward ? highEnd : lowEnd;
        spans[i].from = length != 0.0f ? (first - start) / length : 0.0f;
        spans[i].to = length != 0.0f ? (second - start) / length : 1.0f;
        spans[i].texFrom = clampUnit((first - base) / period);
        spans[i].texTo = clampUnit((second - base) / period);
    }
    spans[0].from = 0.0f;
    spans[count - 1].to = 1.0f;
    return count;
}

// The picture as a static RGBA8 texture of width x height, repeated to that size first when it is
// smaller (a small picture, see backend::repeatedSide); nullptr when SDL or the memory fails.
SDL_Texture* uploadPicture(const void* pixels, int imageWidth, int imageHeight, int width, int height)
{
    Color* repeated = nullptr;
    if (width != imageWidth || height != imageHeight) {
        repeated = backend::repeatPicture(static_cast<const Color*>(pixels), imageWidth, imageHeight);
        if (repeated == nullptr) {
            SDL_SetError("out of memory");
            return nullptr;
        }
        pixels = repeated;
    }
    SDL_Texture* texture = SDL_CreateTexture(sdl::renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                                             height);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    std::free(repeated);
    return texture;
}

}  // namespace

namespace backend {

// Rectangles and gradients are culled, as a back face is, when exactly one side is negative.
void drawColouredRectangle(Rectangle rec, Color top, Color bottom)
{
    if (sdl::renderer == nullptr || (rec.width < 0.0f) != (rec.height < 0.0f)) return;
    const placement::Quad quad = placement::placeRectangle(rec, Vector2{0.0f, 0.0f}, 0.0f, camera);
    const Span whole{0.0f, 1.0f, 0.0f, 0.0f};
    addQuad(nullptr, quad, whole, whole, top, bottom);
}

}  // namespace backend

namespace sdl {

void destroyAllTextures()
{
    sdl::discardQueue();
    for (TextureSlot& slot : textures) {
        if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
        slot = TextureSlot{};
    }
}

}  // namespace sdl

// The picture is kept as RGBA8 whatever the image's format, so UpdateTexture always takes four
// bytes per pixel. On failure the id stays 0 and the rest still describes the image, as in raylib.
Texture2D LoadTextureFromImage(Image image)
{
    Texture2D result{0, image.width, image.height, image.mipmaps, image.format};
    if (sdl::renderer == nullptr) {
        backend::warn("LoadTextureFromImage: no window is open");
        return result;
    }
    const int slot = freeTextureSlot();
    if (slot < 0) {
        backend::warn("LoadTextureFromImage: more than %d textures", MAX_TEXTURES);
        return result;
    }
    backend::TexturePixels picture = backend::texturePixels(image);
    if (picture.pixels == nullptr) return result;
    const int width = backend::repeatedSide(image.width);
    const int height = backend::repeatedSide(image.height);
    SDL_Texture* texture = uploadPicture(picture.pixels, image.width, image.height, width, height);
    const sdl::RowProfile rows = repeatedProfile(profileRows(picture.pixels, image.width, image.height), height);
    backend::releaseTexturePixels(&picture);
    if (texture == nullptr) {
        backend::warn("LoadTextureFromImage: cannot make a %d x %d texture (%s)", width, height, SDL_GetError());
        return result;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    textures[slot] = TextureSlot{texture, width, height, image.width, image.height, rows};
    return Texture2D{unsigned(slot + 1), image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadTexture(Texture2D texture)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr) return;
    if (sdl::queueUses(slot->texture)) sdl::flushQueue();
    SDL_DestroyTexture(slot->texture);
    *slot = TextureSlot{};
}

// New pixels: queued quads of this texture are handed over first, as they were drawn with the old
// ones; nothing is known any longer about which rows are clear or opaque.
void UpdateTexture(Texture2D texture, const void* pixels)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || pixels == nullptr) return;
    if (sdl::queueUses(slot->texture)) sdl::flushQueue();
    // Into every copy of a repeated picture, straight from the caller's pixels.
    for (int y = 0; y < slot->height; y += slot->imageHeight) {
        for (int x = 0; x < slot->width; x += slot->imageWidth) {
            const SDL_Rect copy{x, y, slot->imageWidth, slot->imageHeight};
            SDL_UpdateTexture(slot->texture, &copy, pixels, slot->imageWidth * 4);
        }
    }
    slot->rows = sdl::RowProfile{slot->height, 0, 0, 0, slot->height};
}

void BeginDrawing()
{
    camera = placement::IDENTITY;
    sdl::startFrameStats();
}

void ClearBackground(Color color)
{
    if (sdl::renderer != nullptr) sdl::queueClear(SDL_Color{color.r, color.g, color.b, color.a});
}

void BeginMode2D(Camera2D view) { camera = placement::cameraMap(view); }

void EndMode2D() { camera = placement::IDENTITY; }

// A negative source width mirrors the picture inside the same window; a negative source height
// does the same upwards. Negative destination sizes count as their absolute values.
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    const TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || sdl::renderer == nullptr) return;
    const bool flipX = source.width < 0.0f;
    if (flipX) source.width = -source.width;
    if (source.height < 0.0f) source.y -= source.height;
    dest.width = std::fabs(dest.width);
    dest.height = std::fabs(dest.height);

    const float left = flipX ? source.x + source.width : source.x;
    const float right = flipX ? source.x : source.x + source.width;
    Span across[MAX_REPEATS];
    Span down[MAX_REPEATS];
    const int acrossCount = splitRepeats(left, right, float(slot->width), across);
    const int downCount = splitRepeats(source.y, source.y + source.height, float(slot->height), down);
    if (acrossCount == 0 || downCount == 0) {
        if (!warnedAboutRepeats) backend::warn("DrawTexturePro: source window too large, not drawn");
        warnedAboutRepeats = true;
        return;
    }
    const placement::Quad quad = placement::placeRectangle(dest, origin, rotation, camera);
    for (int row = 0; row < downCount; ++row) {
        for (int column = 0; column < acrossCount; ++column) {
            addQuad(slot, quad, across[column], down[row], tint, tint);
        }
    }
}
