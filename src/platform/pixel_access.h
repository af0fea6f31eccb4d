// Inside the core only: reading and writing single pixels of the uncompressed 8-bit formats.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace pixels {

// Bytes per pixel of the formats the core can read (1, 2, 4 and 7); 0 for any other format.
int bytesPerPixel(int format);
bool formatHasAlpha(int format);

// Pixel i (row-major, top row first) of an image whose format bytesPerPixel accepts.
Color read(const Image& image, std::size_t i);
// Stores colour c as pixel i of an RGBA8 image.
void writeRgba(const Image& image, std::size_t i, Color c);

// width x height x bytes, or 0 when a size is not positive or the product does not fit.
std::size_t imageBytes(int width, int height, int bytes);

}  // namespace pixels
