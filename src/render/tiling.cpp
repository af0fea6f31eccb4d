#include "render/tiling.h"

void drawTiled(Texture2D texture, Rectangle source, Rectangle dest, int tileWidth, int tileHeight, Color tint)
{
    if (tileWidth <= 0 || tileHeight <= 0) return;
    const float right = dest.x + dest.width;
    const float bottom = dest.y + dest.height;
    for (float y = dest.y; y < bottom; y += static_cast<float>(tileHeight)) {
        const float h = bottom - y < tileHeight ? bottom - y : static_cast<float>(tileHeight);
        for (float x = dest.x; x < right; x += static_cast<float>(tileWidth)) {
            const float w = right - x < tileWidth ? right - x : static_cast<float>(tileWidth);
            const Rectangle part{source.x, source.y, source.width * w / tileWidth, source.height * h / tileHeight};
            DrawTexturePro(texture, part, Rectangle{x, y, w, h}, Vector2{0, 0}, 0.0f, tint);
        }
    }
}
