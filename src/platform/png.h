// Inside the core only: the one PNG decoder and encoder every backend uses, so a picture decodes
// to the same pixels on the desktop, in the browser and in the tests.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace png {

// Larger pictures are refused from the header, before anything is decoded: the game's largest
// picture is a few hundred pixels wide, and a 4096 x 4096 RGBA picture is already 64 MiB.
constexpr int MAX_SIDE = 4096;
constexpr long long MAX_PIXELS = 16LL * 1024 * 1024;

// nullptr and an RGBA8 image in *out, or the reason (one line) and *out all zero. Only bytes that
// carry the PNG signature, a well-formed chunk sequence and a header within the caps reach the
// decoder.
const char* decode(const unsigned char* bytes, std::size_t size, Image* out);

// The picture in a PNG file, read through the asset reader; on any fault an all-zero Image and one
// warning line naming the file, the fault and then consequence, e.g. "nothing will be drawn for it".
// Defined in image_file.cpp.
Image load(const char* fileName, const char* consequence);

// RGBA8 pixels as a PNG file's bytes (malloc'd; release with std::free), or nullptr.
unsigned char* encode(const Color* pixels, int width, int height, std::size_t* size);

}  // namespace png
