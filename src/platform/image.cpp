// CPU images. Every image the layer makes or loads is RGBA8 (format 7); grey, grey+alpha and RGB
// images are still readable, so they can be converted, drawn from and read back.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/pixel_access.h"

// Creates, converts and paints images in main memory. Pixel buffers come from malloc and go back
// through free, which lets ImageFormat put a buffer made by LoadImageColors straight into an
// image. LoadImageColors is the one conversion path, shared by ImageFormat and texturePixels.
// Failures come back as an empty Image or a null pointer, so callers test the data pointer.
Image GenImageColor(int width, int height, Color color)
{
    const std::size_t bytes = pixels::imageBytes(width, height, 4);
    if (bytes == 0) return Image{};
    auto* data = static_cast<Color*>(std::malloc(bytes));
    if (data == nullptr) return Image{};
    const std::size_t count = bytes / 4;
    for (std::size_t i = 0; i < count; ++i) data[i] = color;
    return Image{data, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadImage(Image image) { std::free(image.data); }

namespace backend {

// An RGBA8 image lends its own pixels and converted stays null; other formats get a converted copy
// that the result owns. Borrowed pixels last only as long as the image, so the image must outlive
// the result.
TexturePixels texturePixels(Image image)
{
    const bool rgba = image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 && image.data != nullptr;
    TexturePixels result{nullptr, rgba ? nullptr : LoadImageColors(image)};
    result.pixels = rgba ? static_cast<const Color*>(image.data) : result.converted;
    if (result.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        warn("LoadTextureFromImage: the image holds no pixels");
        // Frees a copy made for an unusable image and nulls both pointers, so the caller need only
        // test pixels.
        releaseTexturePixels(&result);
    }
    return result;
}

void releaseTexturePixels(TexturePixels* pixels)
{
    // Only the converted copy is freed, as pixels may belong to the image.
    UnloadImageColors(pixels->converted);
    *pixels = TexturePixels{nullptr, nullptr};
}

}  // namespace backend

Color* LoadImageColors(Image image)
{
    if (image.data == nullptr) return nullptr;
    if (pixels::bytesPerPixel(image.format) == 0) {
        backend::warn("LoadImageColors: pixel format %d cannot be read", image.format);
        return nullptr;
    }
    // Sized for the RGBA8 result, not the source: a 2 by 2 grey image gives 16 bytes, hence a
    // count of 4 pixels below.
    const std::size_t bytes = pixels::imageBytes(image.width, image.height, 4);
    if (bytes == 0) return nullptr;
    auto* colors = static_cast<Color*>(std::malloc(bytes));
    if (colors == nullptr) return nullptr;
    if (image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        std::memcpy(colors, image.data, bytes);
        return colors;
    }
    const std::size_t count = bytes / 4;
    for (std::size_t i = 0; i < count; ++i) colors[i] = pixels::read(image, i);
    return colors;
}

void UnloadImageColors(Color* colors) { std::free(colors); }

void ImageFormat(Image* image, int newFormat)
{
    if (image == nullptr || image->data == nullptr || image->width == 0 || image->height == 0) return;
    if (newFormat == 0 || newFormat == image->format) return;
    if (newFormat != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) {
        backend::warn("ImageFormat: conversion to pixel format %d is not supported", newFormat);
        return;
    }
    // Converting before freeing means a failure leaves the image as it was.
    Color* converted = LoadImageColors(*image);
    if (converted == nullptr) return;
    std::free(image->data);
    image->data = converted;
    image->format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    // Only the top level was converted, so smaller levels are gone.
    image->mipmaps = 1;
}

namespace {

bool drawableRgba(const Image* dst)
{
    if (dst == nullptr || dst->data == nullptr || dst->width <= 0 || dst->height <= 0) return false;
    if (dst->format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) return true;
    backend::warn("image drawing: pixel format %d is not supported", dst->format);
    return false;
}

}  // namespace

// A plain overwrite, no blending, as the library has always done for single pixels and rectangles.
void ImageDrawPixel(Image* dst, int posX, int posY, Color color)
{
    if (!drawableRgba(dst)) return;
    if (posX < 0 || posX >= dst->width || posY < 0 || posY >= dst->height) return;
    // Rows are packed without padding: in an image 5 wide, pixel (3, 2) is index 2 * 5 + 3 = 13.
    pixels::writeRgba(*dst, std::size_t(posY) * std::size_t(dst->width) + std::size_t(posX), color);
}

void ImageDrawRectangle(Image* dst, int posX, int posY, int width, int height, Color color)
{
    if (!drawableRgba(dst)) return;
    // Clipped in 64 bits so that huge positions or sizes cannot overflow.
    const long long left = posX < 0 ? 0 : posX;
    const long long top = posY < 0 ? 0 : posY;
    // The edge is exclusive and counted from the unclipped posX: posX -2 with width 5 gives left 0
    // and right 3, so columns 0 to 2 are painted. A zero or negative width puts right at or before
    // left, and nothing is drawn.
    const long long right = std::min<long long>(static_cast<long long>(posX) + width, dst->width);
    const long long bottom = std::min<long long>(static_cast<long long>(posY) + height, dst->height);
    for (long long y = top; y < bottom; ++y) {
        for (long long x = left; x < right; ++x) {
            pixels::writeRgba(*dst, std::size_t(y * dst->width + x), color);
        }
    }
}
