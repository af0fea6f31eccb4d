#include "render/tiling.h"

namespace {

// Whole tiles where they fit; the last one in a row or column is cut to what is left of the
// destination and shows the same fraction of the source window, from its top-left.
float tileExtent(int offset, int tile, float total)
{
    const float left = total - static_cast<float>(offset);
    return left < static_cast<float>(tile) ? left : static_cast<float>(tile);
}

}  // namespace

void drawTiled(Texture2D texture, Rectangle source, Rectangle dest, int tileWidth, int tileHeight, Color tint)
{
    if (tileWidth <= 0 || tileHeight <= 0) return;
    // Offsets are whole pixels counted from the destination's corner, so rounding never leaves a
    // sliver of an extra tile where the destination is an exact number of tiles.
    for (int dy = 0; static_cast<float>(dy) < dest.height; dy += tileHeight) {
        const float h = tileExtent(dy, tileHeight, dest.height);
        for (int dx = 0; static_cast<float>(dx) < dest.width; dx += tileWidth) {
            const float w = tileExtent(dx, tileWidth, dest.width);
            const Rectangle part{source.x, source.y, source.width * w / static_cast<float>(tileWidth),
                                 source.height * h / static_cast<float>(tileHeight)};
            const Rectangle piece{dest.x + static_cast<float>(dx), dest.y + static_cast<float>(dy), w, h};
            DrawTexturePro(texture, part, piece, Vector2{0.0f, 0.0f}, 0.0f, tint);
        }
    }
}
