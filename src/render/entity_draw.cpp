// The entities of the world, back to front. Every frame the draw list gets one entry per slot,
// empty ones included, and is sorted by negated depth, so the farthest entity is drawn first. The
// sort is a particular quicksort, and the order in which it leaves entities of equal depth is what
// the player sees where they overlap, so its steps are kept exactly.
//
// The perspective: depth z shrinks a sprite by S = 4 - 0.0091 z and lifts it by z pixels, and its
// distance from the centre line x = 600 (CENTRE_LINE_X) is magnified by 1 + 2S. The S written here is what the
// simulation reads on the next frame to scale movement in depth.
#include "core/assets.h"
#include "core/window.h"
#include "render/ship_sprite.h"
#include "render/world_draw.h"

DrawListEntry drawList[MAX_ENTITIES];

namespace {

constexpr float GROUND_Y = static_cast<float>(WINDOW_HEIGHT);  // depth 0 stands on the window's bottom edge
constexpr double NEAR_DEPTH_SCALE = 4.0;
constexpr double DEPTH_SCALE_PER_UNIT = 0.0091;
constexpr float SIDE_SPREAD = 2.0f;
constexpr float DEPTH_FADE_RATE = 8.0f;
constexpr Rectangle AURA_SOURCE{0.0f, 0.0f, 64.0f, 64.0f};

struct SpriteRect {
    float x;  // top-left of the unrotated sprite, window pixels
    float y;
    float width;
    float height;
    float depthScale;
};

// Worked in double and then stored, so that the far bound at depth 400 (where the player's ship
// starts) comes out as 0.36 exactly rather than a hair below it, and is not faded.
float depthScaleAt(float posZ)
{
    return static_cast<float>(NEAR_DEPTH_SCALE - DEPTH_SCALE_PER_UNIT * static_cast<double>(posZ));
}

SpriteRect projectSprite(Entity& e)
{
    const float s = depthScaleAt(e.posZ);
    e.depthScale = s;
    const float w = static_cast<float>(e.frameWidth) * e.scale * s;
    const float h = static_cast<float>(e.frameHeight) * e.scale * s;
    const float x = e.posX - 0.5f * w + SIDE_SPREAD * s * (e.posX - CENTRE_LINE_X);
    const float y = GROUND_Y - h - e.posY * s - e.posZ;
    return SpriteRect{x, y, w, h, s};
}

void swapEntries(int a, int b)
{
    const DrawListEntry kept = drawList[a];
    drawList[a] = drawList[b];
    drawList[b] = kept;
}

// Steps 3 to 5 of the sort: the middle entry becomes the pivot at hi, entries not above it gather
// on the left, and the pivot lands between the two parts. Returns its final place.
int partitionDrawList(int lo, int hi)
{
    swapEntries((lo + hi) / 2, hi);
    const int pivot = drawList[hi].depthKey;
    int i = lo;
    int j = hi - 1;
    for (;;) {
        while (i <= j && drawList[i].depthKey <= pivot) ++i;
        while (i <= j && drawList[j].depthKey > pivot) --j;
        if (i >= j) break;
        swapEntries(i, j);
    }
    swapEntries(i, hi);
    return i;
}

// The glow turns by twice the sprite's rotation. Unrotated it is placed by its corner, rotated by
// its centre, as the library's rotated draw needs.
void drawGlow(const SpriteRect& r, float rotation, Color colour)
{
    const float w = r.width;
    const float h = r.height;
    if (rotation == 0.0f) {
        DrawTexturePro(auraTexture, AURA_SOURCE, Rectangle{r.x - w / 2.0f, r.y - h / 2.0f, 2.0f * w, 2.0f * h},
                       Vector2{0.0f, 0.0f}, 2.0f * rotation, colour);
    } else {
        DrawTexturePro(auraTexture, AURA_SOURCE, Rectangle{r.x + w / 2.0f, r.y + h / 2.0f, 2.0f * w, 2.0f * h},
                       Vector2{w, h}, 2.0f * rotation, colour);
    }
}

// Glowing entities show their glow on every second draw only.
void drawBlinkingGlow(Entity& e, const SpriteRect& r, Color colour)
{
    if (e.glowKind != GLOW_AURA) return;
    if (e.auraBlink != 0) {
        drawGlow(r, e.rotation, colour);
        e.auraBlink = 0;
    } else {
        e.auraBlink = 1;
    }
}

void drawSprite(const Entity& e, const SpriteRect& r, Color colour)
{
    const float frameWidth = static_cast<float>(e.frameWidth);
    const Rectangle source{static_cast<float>(e.frameCol * e.frameWidth),
                           static_cast<float>(e.frameRow * e.frameHeight), e.flipX != 0 ? -frameWidth : frameWidth,
                           static_cast<float>(e.frameHeight)};
    const float w = r.width;
    const float h = r.height;
    if (e.rotation == 0.0f) {
        DrawTexturePro(e.texture, source, Rectangle{r.x, r.y, w, h}, Vector2{0.0f, 0.0f}, e.rotation, colour);
    } else {
        DrawTexturePro(e.texture, source, Rectangle{r.x + w / 2.0f, r.y + h / 2.0f, w, h},
                       Vector2{w / 2.0f, h / 2.0f}, e.rotation, colour);
    }
}

}  // namespace

void buildDrawList()
{
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        drawList[i] = DrawListEntry{-1, -1};
        const Entity& e = entities[i];
        if (e.inUse != 0 && e.isShipPart == 0) drawList[i] = DrawListEntry{0 - truncated(e.posZ), i};
    }
}

// The left part by recursion, the right part by going round again.
namespace {

// The steps below are the draw order's definition; the bound only saves work. Every key of a
// range is at or below its bound (the left part of a partition is at or below its pivot), so a
// pivot that reaches the bound is the range's largest key: the partition would walk the whole
// range to end with the pivot where it is. With hundreds of empty entries sharing one key that
// walk would make every frame's sort quadratic; here it is one swap.
void sortRange(int lo, int hi, int bound)
{
    if (hi <= lo) return;
    for (;;) {
        if (hi == lo + 1) {
            if (drawList[lo].depthKey > drawList[hi].depthKey) swapEntries(lo, hi);
            return;
        }
        if (drawList[(lo + hi) / 2].depthKey >= bound) {
            swapEntries((lo + hi) / 2, hi);
            if (--hi <= lo) return;
            continue;
        }
        const int split = partitionDrawList(lo, hi);
        sortRange(lo, split - 1, drawList[split].depthKey);
        if (hi <= split + 1) return;
        lo = split + 1;
    }
}

}  // namespace

void sortDrawList(int lo, int hi)
{
    if (hi <= lo) return;
    int largest = drawList[lo].depthKey;
    for (int k = lo + 1; k <= hi; ++k) largest = drawList[k].depthKey > largest ? drawList[k].depthKey : largest;
    sortRange(lo, hi, largest);
}

void drawWorldEntities()
{
    for (const DrawListEntry& entry : drawList) {
        const int index = entry.entityIndex;
        if (!isPoolSlot(index)) continue;
        const Entity& e = entities[index];
        if (e.shipSprite == -1) {
            if (e.inUse != 0) drawEntitySprite(index);
        } else if (isShipPicture(e.shipSprite)) {
            composeShipSprite(index);
        }
    }
}

Vector2 projectEntity(int index)
{
    const SpriteRect r = projectSprite(entities[index]);
    return Vector2{r.x, r.y};
}

void drawEntitySprite(int index)
{
    Entity& e = entities[index];
    const SpriteRect r = projectSprite(e);
    // Stored: an entity that has been far away keeps its faded alpha when it comes nearer.
    if (r.depthScale < DEPTH_FADE_START) e.alpha = 1.0f - (DEPTH_FADE_START - r.depthScale) * DEPTH_FADE_RATE;
    const Color colour = Fade(e.tint, e.alpha);
    drawBlinkingGlow(e, r, colour);
    drawSprite(e, r, colour);
}
