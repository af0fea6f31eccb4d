// One entity drawn in perspective: depth z shrinks a sprite by S = depthScaleAt(z) and lifts it by z
// pixels, and its distance from the centre line x = 600 is magnified by 1 + 2S. The S written here
// is what the simulation reads on the next frame to scale movement in depth.
#include "render/sprite_draw.h"

#include "core/assets.h"
#include "core/window.h"
#include "render/world_draw.h"
#include "world/entity.h"

namespace {

constexpr float DEPTH_FADE_RATE = 8.0f;
constexpr Rectangle AURA_SOURCE{0.0f, 0.0f, 64.0f, 64.0f};

struct SpriteRect {
    float x;  // top-left of the unrotated sprite, window pixels
    float y;
    float width;
    float height;
    float depthScale;
};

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

// Glowing entities show their glow on every second draw only. A still frame shows it as the
// last draw did (which left auraBlink 0 when it showed it), and leaves it so.
void drawBlinkingGlow(Entity& e, const SpriteRect& r, Color colour)
{
    if (e.glowKind != GLOW_AURA) return;
    if (drawingStill) {
        if (e.auraBlink == 0) drawGlow(r, e.rotation, colour);
        return;
    }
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
        DrawTexturePro(e.texture, source, Rectangle{r.x + w / 2.0f, r.y + h / 2.0f, w, h}, Vector2{w / 2.0f, h / 2.0f},
                       e.rotation, colour);
    }
}

}  // namespace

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
