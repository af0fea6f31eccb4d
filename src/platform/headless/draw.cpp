// Drawing without a screen: every call that would put something on it is appended to the frame's
// draw log. The log is a fixed array, so logging never allocates; past its end calls are dropped.
#include <cstring>

#include "platform/frame_stats.h"
#include "platform/headless/headless.h"

namespace {

DrawCall drawLog[headless::MAX_DRAW_CALLS];
int drawLogCount = 0;

// The next log entry, cleared, or nullptr when the log is full.
DrawCall* append(DrawKind kind)
{
    if (drawLogCount >= headless::MAX_DRAW_CALLS) return nullptr;
    DrawCall* call = &drawLog[drawLogCount++];
    *call = DrawCall{};
    call->kind = kind;
    return call;
}

void logTexture(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    if (texture.id == 0) return;  // an unloaded texture draws nothing
    DrawCall* call = append(DRAW_TEXTURE);
    if (call == nullptr) return;
    call->textureId = texture.id;
    call->source = source;
    call->dest = dest;
    call->origin = origin;
    call->rotation = rotation;
    call->tint = tint;
}

}  // namespace

void BeginDrawing() { drawLogCount = 0; }

void ClearBackground(Color color)
{
    if (DrawCall* call = append(DRAW_CLEAR)) call->tint = color;
}

void BeginMode2D(Camera2D camera)
{
    if (DrawCall* call = append(DRAW_BEGIN_MODE_2D)) call->camera = camera;
}

void EndMode2D() { append(DRAW_END_MODE_2D); }

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    logTexture(texture, source, dest, origin, rotation, tint);
}

void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint)
{
    const float width = float(texture.width);
    const float height = float(texture.height);
    logTexture(texture, Rectangle{0.0f, 0.0f, width, height},
               Rectangle{position.x, position.y, width * scale, height * scale}, Vector2{0.0f, 0.0f}, rotation, tint);
}

void DrawRectangleRec(Rectangle rec, Color color)
{
    DrawCall* call = append(DRAW_RECTANGLE);
    if (call == nullptr) return;
    call->dest = rec;
    call->tint = color;
}

void DrawRectangleGradientV(int posX, int posY, int width, int height, Color top, Color bottom)
{
    DrawCall* call = append(DRAW_GRADIENT_V);
    if (call == nullptr) return;
    call->dest = Rectangle{float(posX), float(posY), float(width), float(height)};
    call->tint = top;
    call->tint2 = bottom;
}

// One entry per text, not per glyph. It is logged even for an empty font (texture id 0), which
// draws nothing on a screen, so the texts of a HUD can be checked when a font file is missing.
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (text == nullptr) return;
    DrawCall* call = append(DRAW_TEXT);
    if (call == nullptr) return;
    std::strncpy(call->text, text, sizeof call->text - 1);
    call->text[sizeof call->text - 1] = '\0';
    call->textureId = font.texture.id;
    call->dest = Rectangle{position.x, position.y, 0.0f, 0.0f};
    call->fontSize = fontSize;
    call->spacing = spacing;
    call->tint = tint;
}

namespace headless {

int drawCallCount() { return drawLogCount; }

const DrawCall& drawCall(int i)
{
    static const DrawCall NONE{};
    return i >= 0 && i < drawLogCount ? drawLog[i] : NONE;
}

void clearDrawLog() { drawLogCount = 0; }

}  // namespace headless

FrameStats frameStats::lastFrame() { return FrameStats{}; }
