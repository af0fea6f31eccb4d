/*
 * Reads single pixels of four 8-bit formats as RGBA colours, writes them back as RGBA8, and sizes
 * pixel buffers. Offsets come straight from the pixel index, with no bounds or null check, so the
 * caller must keep i below width x height.
 */
#include "platform/pixel_access.h"

#include <cstdint>

namespace pixels {

int bytesPerPixel(int format)
{
    switch (format) {
    case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE: return 1;
    case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA: return 2;
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8: return 3;
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8: return 4;
    // The 0 carries on through imageBytes, which then returns 0 for the unsupported format too.
    default: return 0;
    }
}

bool formatHasAlpha(int format)
{
    return format == PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA || format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
}

Color read(const Image& image, std::size_t i)
{
    const auto* bytes = static_cast<const unsigned char*>(image.data);
    switch (image.format) {
    case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE: {
        const unsigned char g = bytes[i];
        return Color{g, g, g, 255};
    }
    case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA: {
        const unsigned char g = bytes[2 * i];
        return Color{g, g, g, bytes[2 * i + 1]};
    }
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8: return Color{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2], 255};
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8:
        return Color{bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    default: return BLANK;
    }
}

void writeRgba(const Image& image, std::size_t i, Color c)
{
    // The format is not looked at: a buffer with fewer than 4 bytes per pixel would be overrun.
    auto* bytes = static_cast<unsigned char*>(image.data) + 4 * i;
    bytes[0] = c.r;
    bytes[1] = c.g;
    bytes[2] = c.b;
    bytes[3] = c.a;
}

std::size_t imageBytes(int width, int height, int bytes)
{
    if (width <= 0 || height <= 0 || bytes <= 0) return 0;
    // Kept well inside what malloc and int pixel indices can take.
    constexpr std::uint64_t LIMIT = std::uint64_t{1} << 31;
    // Two positive ints multiply to less than 2^62, so at up to 4 bytes per pixel the product
    // cannot wrap. 32768 x 16384 x 4 is exactly 2^31 and gives 0.
    const std::uint64_t total = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bytes);
    return total < LIMIT ? static_cast<std::size_t>(total) : 0;
}

}  // namespace pixels
