// ImageDraw: clip the source rectangle to the source, clip against the destination, then blend
// pixel by pixel. A destination overhang on the left or top moves the source window right or down
// by the same amount, so a sprite-sheet frame drawn half off the canvas still shows its own columns.
#include <cmath>
#include <cstdint>
#include <cstring>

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

// "Over" for a source pixel whose alpha is neither 0 nor 255 under a WHITE tint: the same integer
// compositing as ColorAlphaBlend, which a WHITE tint leaves channel for channel as it is.
Color blendPartial(Color dst, Color src)
{
    const int alpha = src.a + 1;
    const int dstWeight = dst.a * (256 - alpha);
    const int outA = (256 * alpha + dstWeight) >> 8;
    auto mix = [&](int s, int d) {
        const int v = ((256 * alpha * s + d * dstWeight) / outA) >> 8;
        return static_cast<unsigned char>(v > 255 ? 255 : v);
    };
    return Color{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<unsigned char>(outA)};
}

constexpr std::uint64_t PAIR_ALPHA = 0xFF000000FF000000ull;  // the alpha bytes of two RGBA pixels

std::uint64_t pairAlpha(const Color* p)
{
    std::uint64_t pair = 0;
    std::memcpy(&pair, p, sizeof pair);
    return pair & PAIR_ALPHA;
}

// The first column from col on whose alpha is not `alpha`, two pixels at a time where it can.
int skipAlpha(const Color* s, int col, int width, unsigned char alpha)
{
    const std::uint64_t pair = alpha == 0 ? 0 : PAIR_ALPHA;
    while (col + 2 <= width && pairAlpha(s + col) == pair) col += 2;
    while (col < width && s[col].a == alpha) ++col;
    return col;
}

// The common case (ship pictures are composed this way every frame): RGBA onto RGBA at equal
// size with tint WHITE. Runs of clear pixels are skipped and runs of opaque ones copied, as the
// blend would leave and replace them; only pixels of partial alpha are blended. The hull and
// wreck pictures have none.
void blendRowsUntinted(Image& dst, const Image& src, int srcX, int srcY, int dstX, int dstY, int width, int height)
{
    const Color* from = static_cast<const Color*>(src.data);
    Color* to = static_cast<Color*>(dst.data);
    for (int row = 0; row < height; ++row) {
        const Color* s = from + std::size_t(srcY + row) * std::size_t(src.width) + std::size_t(srcX);
        Color* d = to + std::size_t(dstY + row) * std::size_t(dst.width) + std::size_t(dstX);
        int col = 0;
        while (col < width) {
            col = skipAlpha(s, col, width, 0);
            const int opaqueFrom = col;
            col = skipAlpha(s, col, width, 255);
            if (col > opaqueFrom)
                std::memcpy(d + opaqueFrom, s + opaqueFrom, std::size_t(col - opaqueFrom) * sizeof(Color));
            for (; col < width && s[col].a != 0 && s[col].a != 255; ++col) d[col] = blendPartial(d[col], s[col]);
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
        view = SourceView{&src,        true,        int(srcRec.x), int(srcRec.y), int(srcRec.width), int(srcRec.height),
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
