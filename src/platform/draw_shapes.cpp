// The drawing calls the SDL and web backends build the same way from their own rectangle and
// textured-quad drawing. The headless backend logs these calls as they come, so it has its own.
#include "platform/backend.h"

void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint)
{
    const float width = float(texture.width);
    const float height = float(texture.height);
    DrawTexturePro(texture, Rectangle{0.0f, 0.0f, width, height},
                   Rectangle{position.x, position.y, width * scale, height * scale}, Vector2{0.0f, 0.0f}, rotation,
                   tint);
}

void DrawRectangleRec(Rectangle rec, Color color) { backend::drawColouredRectangle(rec, color, color); }

void DrawRectangleGradientV(int posX, int posY, int width, int height, Color top, Color bottom)
{
    backend::drawColouredRectangle(Rectangle{float(posX), float(posY), float(width), float(height)}, top, bottom);
}

void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint)
{
    backend::drawTextGlyphs(font, text, position, fontSize, spacing, tint);
}
