// WAV files built in memory for the sound reader's tests: a RIFF header, a 16-byte fmt chunk and a
// data chunk, every field little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<unsigned char> bytesOf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

inline void putLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

struct WavFormat {
    int encoding = 1;  // 1 PCM, 3 float; anything else is refused by the reader
    int channels = 1;
    int rate = 22050;
    int bits = 16;
};

// The data chunk declares dataSize bytes and is followed by the given samples, which may be fewer
// (a file that lies about its size).
inline std::vector<unsigned char> wavBytes(const WavFormat& format, std::uint32_t dataSize,
                                           const std::vector<unsigned char>& samples)
{
    const unsigned frameBytes = static_cast<unsigned>(format.channels * format.bits / 8);
    std::vector<unsigned char> out = bytesOf("RIFF");
    putLe(out, 36u + dataSize, 4);
    const std::vector<unsigned char> tags = bytesOf("WAVEfmt ");
    out.insert(out.end(), tags.begin(), tags.end());
    putLe(out, 16, 4);
    putLe(out, static_cast<unsigned>(format.encoding), 2);
    putLe(out, static_cast<unsigned>(format.channels), 2);
    putLe(out, static_cast<unsigned>(format.rate), 4);
    putLe(out, static_cast<unsigned>(format.rate) * frameBytes, 4);
    putLe(out, frameBytes, 2);
    putLe(out, static_cast<unsigned>(format.bits), 2);
    const std::vector<unsigned char> data = bytesOf("data");
    out.insert(out.end(), data.begin(), data.end());
    putLe(out, dataSize, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// A well-formed file: the data chunk declares exactly the samples it holds.
inline std::vector<unsigned char> wavBytes(const WavFormat& format, const std::vector<unsigned char>& samples)
{
    return wavBytes(format, static_cast<std::uint32_t>(samples.size()), samples);
}
