// PNG through stb_image (Debian's libstb-dev), built here once with PNG as its only format.
//
// Before the decoder sees a byte, the file must start with the signature, run as a chain of
// whole chunks with correct checksums from IHDR to IEND, and declare dimensions within the caps.
// The decoder's own allocations then come out of a budget worked out from that header, so a small
// file whose compressed data would expand without end (a decompression bomb) runs out of budget
// instead of out of memory.
#include "platform/png.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::size_t budgetLeft = 0;  // bytes the decode in progress may still hold; 0 outside a decode
// The decoder grows only two buffers, by doubling: the compressed data gathered from the IDAT
// chunks (at most about twice the file) and the inflated rows. Neither may grow past this.
std::size_t growthCeiling = 0;

// Each block carries its size in front, so frees and reallocations can return it to the budget.
constexpr std::size_t BLOCK_HEADER = 16;

void* budgetRealloc(void* old, std::size_t size)
{
    unsigned char* block = old != nullptr ? static_cast<unsigned char*>(old) - BLOCK_HEADER : nullptr;
    std::size_t oldSize = 0;
    if (block != nullptr) std::memcpy(&oldSize, block, sizeof oldSize);
    if (size > oldSize && size - oldSize > budgetLeft) return nullptr;
    if (size > SIZE_MAX - BLOCK_HEADER) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + BLOCK_HEADER));
    if (grown == nullptr) return nullptr;
    budgetLeft = budgetLeft + oldSize - size;
    std::memcpy(grown, &size, sizeof size);
    return grown + BLOCK_HEADER;
}

void* budgetMalloc(std::size_t size) { return budgetRealloc(nullptr, size); }

void* budgetGrow(void* old, std::size_t size) { return size <= growthCeiling ? budgetRealloc(old, size) : nullptr; }

void budgetFree(void* data)
{
    if (data == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(data) - BLOCK_HEADER;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    budgetLeft += size;
    std::free(block);
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#define STBI_MALLOC(size) budgetMalloc(size)
#define STBI_REALLOC_SIZED(data, oldSize, size) budgetGrow(data, size)
#define STBI_FREE(data) budgetFree(data)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

static_assert(png::MAX_SIDE == STBI_MAX_DIMENSIONS, "the decoder's own limit matches the header check");

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t IHDR_LENGTH = 13;

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t crc32(const unsigned char* bytes, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Walks the chunks: each must fit in the file and carry a correct checksum, and the file must run
// from IHDR to IEND.
const char* chunkDamage(const unsigned char* bytes, std::size_t size)
{
    std::size_t at = sizeof SIGNATURE;
    bool first = true;
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) return "a PNG chunk runs past the end of the file";
        const unsigned char* type = bytes + at + 4;
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != IHDR_LENGTH))
            return "the PNG header chunk is missing";
        if (crc32(type, 4 + std::size_t(length)) != bigEndian32(type + 4 + length)) return "a PNG chunk is damaged";
        // No encoder writes one, and stb_image would copy it to a buffer it has not made yet.
        if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) return "a PNG data chunk is empty";
        if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
        at += 12 + std::size_t(length);
        first = false;
    }
    return "the PNG file is cut short";
}

const char* sizeDamage(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0) return "the PNG header gives no size";
    if (width <= std::uint32_t(png::MAX_SIDE) && height <= std::uint32_t(png::MAX_SIDE) &&
        (long long)width * (long long)height <= png::MAX_PIXELS) {
        return nullptr;
    }
    static char reason[112];
    std::snprintf(reason, sizeof reason, "the PNG header claims %u x %u pixels, more than the %d a side allowed",
                  unsigned(width), unsigned(height), png::MAX_SIDE);
    return reason;
}

struct Header {
    std::uint32_t width;
    std::uint32_t height;
    int depth;
    int colourType;
    bool interlaced;
};

// The inflated rows as the decoder sizes them first: a filter byte and the packed pixels per row.
// A valid interlaced file needs a little more (a filter byte per row of each pass), for which the
// decoder doubles its buffer once.
std::size_t inflatedBytes(const Header& header)
{
    const int channels = header.colourType == 2 ? 3 : header.colourType == 4 ? 2 : header.colourType == 6 ? 4 : 1;
    const std::size_t rowBytes = (std::size_t(header.width) * std::size_t(header.depth) + 7) / 8 *
                                 std::size_t(channels);
    const std::size_t rows = rowBytes * header.height + header.height;
    return header.interlaced ? 2 * rows : rows;
}

// What the decoder may hold at once: the compressed data gathered, the inflated rows, the picture
// at the file's depth and two conversions of it down to RGBA8.
std::size_t decodeBudget(std::size_t fileSize, const Header& header)
{
    const std::size_t bytesPerChannel = header.depth > 8 ? 2 : 1;
    const std::size_t pictureBytes = std::size_t(header.width) * header.height * 4;
    return 2 * fileSize + inflatedBytes(header) + pictureBytes * (bytesPerChannel + 2) + (std::size_t(1) << 20);
}

void putBigEndian32(unsigned char* p, std::uint32_t v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

// stb_image leaves the palette entries past the file's own unset, so a pixel whose index runs past
// the palette would take whatever was on the stack. libpng, and so the old loader, gave such pixels
// opaque black; the same file with its palette padded to 256 black entries gives exactly that.
// nullptr when the file needs no padding (no palette, or a full one), else the padded copy
// (malloc'd). Runs on a chunk chain chunkDamage has accepted.
unsigned char* withFullPalette(const unsigned char* bytes, std::size_t size, std::size_t* paddedSize)
{
    constexpr std::uint32_t FULL = 256 * 3;
    std::size_t at = sizeof SIGNATURE;
    while (std::memcmp(bytes + at + 4, "PLTE", 4) != 0) {
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return nullptr;
        at += 12 + std::size_t(bigEndian32(bytes + at));
    }
    const std::uint32_t length = bigEndian32(bytes + at);
    if (length >= FULL || length % 3 != 0) return nullptr;  // the decoder refuses a palette of odd length
    *paddedSize = size + (FULL - length);
    auto* padded = static_cast<unsigned char*>(std::malloc(*paddedSize));
    if (padded == nullptr) return nullptr;
    std::memcpy(padded, bytes, at + 8 + length);
    std::memset(padded + at + 8 + length, 0, FULL - length);
    putBigEndian32(padded + at, FULL);
    putBigEndian32(padded + at + 8 + FULL, crc32(padded + at + 4, 4 + FULL));
    const std::size_t rest = at + 12 + length;
    std::memcpy(padded + at + 12 + FULL, bytes + rest, size - rest);
    return padded;
}

}  // namespace

namespace png {

const char* decode(const unsigned char* bytes, std::size_t size, Image* out)
{
    *out = Image{};
    if (size == 0) return "the file is empty";
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0) return "not a PNG file";
    if (size > std::size_t(INT32_MAX)) return "the file is too large";
    if (const char* damage = chunkDamage(bytes, size)) return damage;
    const unsigned char* fields = bytes + sizeof SIGNATURE + 8;
    const Header header{bigEndian32(fields), bigEndian32(fields + 4), fields[8], fields[9], fields[12] != 0};
    if (const char* damage = sizeDamage(header.width, header.height)) return damage;

    std::size_t paddedSize = 0;
    unsigned char* padded = withFullPalette(bytes, size, &paddedSize);
    budgetLeft = decodeBudget(size, header);
    const std::size_t gathered = 2 * size + 4096;
    growthCeiling = inflatedBytes(header) > gathered ? inflatedBytes(header) : gathered;
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = padded != nullptr ? stbi_load_from_memory(padded, int(paddedSize), &w, &h, &channels, 4)
                                         : stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    std::free(padded);
    const char* failure = decoded == nullptr ? stbi_failure_reason() : nullptr;
    // The picture leaves the budget's blocks for a plain malloc'd one, which UnloadImage frees.
    const std::size_t pictureBytes = std::size_t(w) * std::size_t(h) * 4;
    void* data = decoded != nullptr ? std::malloc(pictureBytes) : nullptr;
    if (data != nullptr) std::memcpy(data, decoded, pictureBytes);
    budgetFree(decoded);
    budgetLeft = 0;
    growthCeiling = 0;
    if (failure != nullptr) {
        static char reason[96];
        const bool outOfBudget = std::strcmp(failure, "outofmem") == 0;
        std::snprintf(reason, sizeof reason, "the PNG decoder refused it (%s)",
                      outOfBudget ? "its data expands beyond what its size needs" : failure);
        return reason;
    }
    if (data == nullptr) return "not enough memory for the picture";
    *out = Image{data, w, h, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    return nullptr;
}

unsigned char* encode(const Color* pixels, int width, int height, std::size_t* size)
{
    *size = 0;
    if (pixels == nullptr || width <= 0 || height <= 0 || width > INT32_MAX / 4) return nullptr;
    int length = 0;
    unsigned char* file = stbi_write_png_to_mem(reinterpret_cast<const unsigned char*>(pixels), width * 4, width,
                                                height, 4, &length);
    if (file != nullptr) *size = std::size_t(length);
    return file;
}

}  // namespace png
