// Textures repeat past their edges, and a backend that cannot sample beyond a texture's edge cuts
// each draw into one piece per repeat its source window crosses: a 1 x 1 picture under a 256 x 64
// window costs 16384 pieces. Uploaded repeated whole to at least REPEAT_MIN_SIDE texels a side, the
// same picture costs a few pieces, and since each texel of the larger texture is the texel it
// repeats, every draw shows the same pixels.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/pixel_access.h"

namespace backend {

int repeatedSide(int side)
{
    if (side <= 0 || side >= REPEAT_MIN_SIDE) return side;
    const int copies = (REPEAT_MIN_SIDE + side - 1) / side;
    return copies * side;
}

Color* repeatPicture(const Color* pixels, int width, int height)
{
    const int repeatedWidth = repeatedSide(width);
    const int repeatedHeight = repeatedSide(height);
    const std::size_t bytes = pixels::imageBytes(repeatedWidth, repeatedHeight, int(sizeof(Color)));
    if (pixels == nullptr || bytes == 0) return nullptr;
    auto* repeated = static_cast<Color*>(std::malloc(bytes));
    if (repeated == nullptr) return nullptr;
    // The first row band is built from the picture, column copy by column copy; every later band
    // is a copy of a band above it.
    for (int y = 0; y < height; ++y) {
        Color* row = repeated + std::size_t(y) * std::size_t(repeatedWidth);
        for (int x = 0; x < repeatedWidth; x += width) {
            std::memcpy(row + x, pixels + std::size_t(y) * std::size_t(width), std::size_t(width) * sizeof(Color));
        }
    }
    const std::size_t bandPixels = std::size_t(height) * std::size_t(repeatedWidth);
    for (int y = height; y < repeatedHeight; y += height) {
        std::memcpy(repeated + std::size_t(y) * std::size_t(repeatedWidth), repeated, bandPixels * sizeof(Color));
    }
    return repeated;
}

}  // namespace backend
