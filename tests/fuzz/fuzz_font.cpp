// libFuzzer: the image-font loader. A PNG input goes the way LoadFont takes it (decode, then the
// sheet parser); any other input is read as a small RGBA sheet directly (two bytes of width and
// height, then pixels), so the parser meets far more sheet layouts than decoded noise would give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/png.h"
#include "png_fuzz_input.h"

namespace {

void parseSheet(const Image& sheet)
{
    const Font font = LoadFontFromImage(sheet, MAGENTA, 32);
    if ((font.texture.id == 0) != (font.charsCount == 0)) __builtin_trap();
    for (int i = 0; i < font.charsCount; ++i) {
        const Rectangle r = font.recs[i];
        if (r.x < 0 || r.y < 0 || r.x + r.width > float(sheet.width) || r.width <= 0) __builtin_trap();
    }
    if (font.charsCount > 0) MeasureTextEx(font, "Driftfang 415!", float(font.baseSize), 1.0f);
    UnloadFont(font);
}

Image rawSheet(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return Image{};
    const int width = data[0] % 64 + 1;
    const int height = data[1] % 64 + 1;
    Image sheet = GenImageColor(width, height, MAGENTA);
    if (sheet.data == nullptr) return sheet;
    // Each input byte is one pixel: 0 is the key colour, anything else a glyph colour.
    auto* pixels = static_cast<Color*>(sheet.data);
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height) && i + 2 < size; ++i) {
        const std::uint8_t v = data[i + 2];
        if (v != 0) pixels[i] = Color{v, std::uint8_t(v * 3), std::uint8_t(v * 7), std::uint8_t(v < 128 ? 255 : v)};
    }
    return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> mended(data, data + size);
    fuzzinput::mendPngChecksums(mended);
    Image sheet{};
    if (png::decode(mended.data(), mended.size(), &sheet) != nullptr) sheet = rawSheet(data, size);
    if (sheet.data != nullptr) parseSheet(sheet);
    UnloadImage(sheet);
    return 0;
}
