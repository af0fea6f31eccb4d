// libFuzzer: the PNG decoder with its chunk checks, on any bytes. The checksums are mended first
// (png_fuzz_input.h), so mutations reach the header checks and the decoder instead of all dying
// at the first damaged chunk; the bytes as given are tried too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/png.h"
#include "png_fuzz_input.h"

namespace {

void decodeOnce(const unsigned char* bytes, std::size_t size)
{
    Image image{};
    const char* failure = png::decode(bytes, size, &image);
    if ((failure == nullptr) != (image.data != nullptr)) __builtin_trap();
    if (image.data != nullptr &&
        (image.width <= 0 || image.width > png::MAX_SIDE || image.height <= 0 || image.height > png::MAX_SIDE)) {
        __builtin_trap();
    }
    if (image.data != nullptr) {
        // Touch every pixel, so a short buffer shows up under AddressSanitizer.
        const auto* pixels = static_cast<const unsigned char*>(image.data);
        unsigned sum = 0;
        for (std::size_t i = 0; i < std::size_t(image.width) * std::size_t(image.height) * 4; ++i) sum += pixels[i];
        static volatile unsigned sink;
        sink = sum;
    }
    UnloadImage(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeOnce(data, size);
    std::vector<unsigned char> mended(data, data + size);
    if (fuzzinput::mendPngChecksums(mended)) decodeOnce(mended.data(), mended.size());
    return 0;
}
