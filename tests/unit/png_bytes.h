// Hand-built PNG files for the loader tests: any header, with the pixel rows stored uncompressed,
// so a test can make the picture SDL-free tools would never write (RGB without alpha, 16-bit, a
// header claiming any size) and know every byte of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngbytes {

inline void putBig32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}

inline std::uint32_t crc32(const unsigned char* p, std::size_t n)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body)
{
    putBig32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
inline std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = data.size() - at < 65535 ? data.size() - at : 65535;
        out.push_back(at + n == data.size() ? 1 : 0);
        out.push_back((unsigned char)n);
        out.push_back((unsigned char)(n >> 8));
        out.push_back((unsigned char)~n);
        out.push_back((unsigned char)(~n >> 8));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
        at += n;
    } while (at < data.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

inline std::vector<unsigned char> chunk(const char* type, const std::vector<unsigned char>& body)
{
    std::vector<unsigned char> out;
    putChunk(out, type, body);
    return out;
}

// rows: the filtered scanlines (a filter byte, 0, before each row), already in the file's layout;
// extra: whole chunks (chunk()) to go between the header and the data, such as PLTE and tRNS.
inline std::vector<unsigned char> file(std::uint32_t width, std::uint32_t height, int colourType, int depth,
                                       const std::vector<unsigned char>& rows,
                                       const std::vector<unsigned char>& extra = {})
{
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {(unsigned char)depth, (unsigned char)colourType, 0, 0, 0});
    putChunk(out, "IHDR", header);
    out.insert(out.end(), extra.begin(), extra.end());
    putChunk(out, "IDAT", zlibStored(rows));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace pngbytes
