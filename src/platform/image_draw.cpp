// ImageDraw: clip the source rectangle to the source, clip against the destination, then blend
// pixel by pixel. A destination overhang on the left or top moves the source window right or down
// by the same amount, so a sprite-sheet frame drawn half off the canvas still shows its own columns.
#include <cmath>

#include "platform/backend.h"
#include "platform/pixel_access.h"

namespace {

// Where the pixels come from. Normally (and always in the game) source and destination sizes
// match and pixels are read one to one at their own positions. When they differ, the clipped
// source window is stretched to the destination size by nearest neighbour: not the library's
// filtered resize, but the same geometry.
struct SourceView {
    const Image* image;
    bool scaled;
    int cropX;
    int cropY;
    int cropWidth;
    int cropHeight;
    int scaledWidth;
    int scaledHeight;
};

Color sampleSource(const SourceView& view, int x, int y)
{
    long long sx = x;
    long long sy = y;
    if (view.scaled) {
        sx = view.cropX + sx * view.cropWidth / view.scaledWidth;
        sy = view.cropY + sy * view.cropHeight / view.scaledHeight;
    }
    return pixels::read(*view.image, std::size_t(sy * view.image->width + sx));
}

bool finite(Rectangle r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

bool usable(const Image& image)
{
    return image.data != nullptr && image.width > 0 && image.height > 0 && pixels::bytesPerPixel(image.format) > 0;
}

void clipToSource(Rectangle& srcRec, const Image& src)
{
    if (srcRec.x < 0.0f) {
        srcRec.width += srcRec.x;
        srcRec.x = 0.0f;
    }
    if (srcRec.y < 0.0f) {
        srcRec.height += srcRec.y;
        srcRec.y = 0.0f;
    }
    if (srcRec.x + srcRec.width > src.width) srcRec.width = src.width - srcRec.x;
    if (srcRec.y + srcRec.height > src.height) srcRec.height = src.height - srcRec.y;
}

void clipAxisToDestination(float& srcPos, float& srcSize, float& dstPos, int dstSize)
{
    if (dstPos < 0.0f) {
        srcPos -= dstPos;
        srcSize += dstPos;
        dstPos = 0.0f;
    } else if (dstPos + srcSize > dstSize) {
        srcSize = dstSize - dstPos;
    }
    if (srcSize > dstSize) srcSize = static_cast<float>(dstSize);
}

// The common case (ship pictures are composed this way every frame): RGBA onto RGBA at equal
// size with tint WHITE, where the blend leaves opaque pixels as they are and skips clear ones.
void blendRowsUntinted(Image& dst, const Image& src, int srcX, int srcY, int dstX, int dstY, int width, int height)
{
    const Color* from = static_cast<const Color*>(src.data);
    Color* to = static_cast<Color*>(dst.data);
    for (int row = 0; row < height; ++row) {
        const Color* s = from + std::size_t(srcY + row) * std::size_t(src.width) + std::size_t(srcX);
        Color* d = to + std::size_t(dstY + row) * std::size_t(dst.width) + std::size_t(dstX);
        for (int col = 0; col < width; ++col) {
            if (s[col].a == 255) d[col] = s[col];
            else if (s[col].a != 0) d[col] = ColorAlphaBlend(d[col], s[col], WHITE);
        }
    }
}

bool isWhite(Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

}  // namespace

void ImageDraw(Image* dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint)
{
    if (dst == nullptr || !usable(*dst) || !usable(src) || !finite(srcRec) || !finite(dstRec)) return;
    if (dst->format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        backend::warn("ImageDraw: destination pixel format %d is not supported", dst->format);
        return;
    }

    clipToSource(srcRec, src);
    if (srcRec.width < 1.0f || srcRec.height < 1.0f) return;
    SourceView view{&src, false, 0, 0, 0, 0, 0, 0};
    const bool sameSize = std::trunc(srcRec.width) == std::trunc(dstRec.width) &&
                          std::trunc(srcRec.height) == std::trunc(dstRec.height);
    if (!sameSize) {
        if (dstRec.width < 1.0f || dstRec.height < 1.0f) return;
        // Past a destination's size nothing would show anyway; the clamp keeps the int maths sound.
        const int scaledWidth = int(std::fmin(dstRec.width, 1.0e8f));
        const int scaledHeight = int(std::fmin(dstRec.height, 1.0e8f));
        view = SourceView{&src, true, int(srcRec.x), int(srcRec.y), int(srcRec.width), int(srcRec.height),
                          scaledWidth, scaledHeight};
        srcRec = Rectangle{0.0f, 0.0f, float(scaledWidth), float(scaledHeight)};
    }

    clipAxisToDestination(srcRec.x, srcRec.width, dstRec.x, dst->width);
    clipAxisToDestination(srcRec.y, srcRec.height, dstRec.y, dst->height);
    if (srcRec.width < 1.0f || srcRec.height < 1.0f) return;
    const int width = int(srcRec.width);
    const int height = int(srcRec.height);

    const bool copyStraight = tint.a == 255 && !pixels::formatHasAlpha(src.format);
    const int srcX = int(srcRec.x);
    const int srcY = int(srcRec.y);
    const int dstX = int(dstRec.x);
    const int dstY = int(dstRec.y);
    if (!view.scaled && isWhite(tint) && src.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        blendRowsUntinted(*dst, src, srcX, srcY, dstX, dstY, width, height);
        return;
    }
    for (int row = 0; row < height; ++row) {
        const std::size_t dstRow = std::size_t(dstY + row) * std::size_t(dst->width);
        for (int col = 0; col < width; ++col) {
            const Color source = sampleSource(view, srcX + col, srcY + row);
            const std::size_t at = dstRow + std::size_t(dstX + col);
            const Color blended = copyStraight ? source : ColorAlphaBlend(pixels::read(*dst, at), source, tint);
            pixels::writeRgba(*dst, at, blended);
        }
    }
}
