/*
 * Puts one finished picture or sound on disk as a file named within a folder. Both writers join
 * the path the same way and, on failure, print that path to stderr and return false, so a caller
 * can go on to its next file. Pictures are handed to ExportImage, while a sound's WAV header and
 * samples are written here byte by byte.
 */
#include "files.h"

#include <cstdio>
#include <string>

namespace {

std::string joinPath(const char* folder, const char* name) { return std::string(folder) + "/" + name; }

// Sends the lowest byte first whatever the machine's own byte order: 2036 in 4 bytes goes out as
// f4 07 00 00.
void putLittle(std::FILE* file, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) std::fputc(int((value >> (8 * i)) & 0xffu), file);
}

}  // namespace

bool writePicture(const char* folder, const char* name, const Image& picture)
{
    const std::string path = joinPath(folder, name);
    if (ExportImage(picture, path.c_str())) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
}

bool writeWave(const char* folder, const char* name, const short* samples, int count, int sampleRate)
{
    const std::string path = joinPath(folder, name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    const unsigned dataBytes = unsigned(count) * 2u;
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size leaves out the first 8 of the 44 header bytes: 1000 samples give 2000 data
    // bytes and 2036 here.
    putLittle(file, 36u + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, file);
    putLittle(file, 16, 4);  // size of the format chunk
    putLittle(file, 1, 2);   // PCM
    putLittle(file, 1, 2);   // mono
    putLittle(file, unsigned(sampleRate), 4);
    putLittle(file, unsigned(sampleRate) * 2u, 4);  // bytes per second
    putLittle(file, 2, 2);                          // bytes per frame
    putLittle(file, 16, 2);                         // bits per sample
    std::fwrite("data", 1, 4, file);
    putLittle(file, dataBytes, 4);
    for (int i = 0; i < count; ++i) putLittle(file, unsigned(samples[i]) & 0xffffu, 2);
    const bool written = std::fclose(file) == 0;
    if (!written) std::fprintf(stderr, "assetgen: cannot finish %s\n", path.c_str());
    return written;
}
