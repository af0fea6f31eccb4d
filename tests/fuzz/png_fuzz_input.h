// Shared by the PNG and font fuzz targets: rewrites the checksum of every whole chunk, so the
// fuzzer's mutations are not all refused as damaged chunks before the interesting checks.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "../unit/png_bytes.h"  // the chunk checksum the loader tests write their files with

namespace fuzzinput {

// True when anything was changed.
inline bool mendPngChecksums(std::vector<unsigned char>& bytes)
{
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) return false;
    bool changed = false;
    std::size_t at = 8;
    while (bytes.size() - at >= 12) {
        unsigned char* p = bytes.data() + at;
        const std::uint32_t length = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | p[3];
        if (length > bytes.size() - at - 12) break;
        const std::uint32_t crc = pngbytes::crc32(p + 4, 4 + std::size_t(length));
        unsigned char* stored = p + 8 + length;
        const unsigned char want[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16),
                                       (unsigned char)(crc >> 8), (unsigned char)crc};
        if (std::memcmp(stored, want, 4) != 0) {
            std::memcpy(stored, want, 4);
            changed = true;
        }
        at += 12 + std::size_t(length);
    }
    return changed;
}

}  // namespace fuzzinput
