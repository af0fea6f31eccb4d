// Inside the core only: the one way an asset file gets into memory, and the one way a file is written. Pictures, fonts and sounds are
// files a player can replace with anything: a folder, a FIFO, a link to an endless device, or a
// huge file. Only a regular file no larger than its cap is read, and reading never waits on data.
#pragma once

#include <cstddef>

namespace assetfile {

// A picture or font file larger than this is refused: the largest the game ships is under 20 KiB,
// and a 4096 x 4096 PNG (the largest picture the decoder takes) compresses well below it.
constexpr std::size_t PICTURE_FILE_CAP = std::size_t(16) << 20;
// A minute of 16-bit stereo at 48 kHz is 11 MiB; the game's longest sound is under a second.
constexpr std::size_t SOUND_FILE_CAP = std::size_t(64) << 20;

struct Bytes {
    unsigned char* data;  // malloc'd; release with release()
    std::size_t size;
};

// nullptr and the whole file in *out, or the reason it was not read (a phrase such as
// "not a regular file (a directory)") and *out all zero.
const char* read(const char* fileName, std::size_t cap, Bytes* out);
void release(Bytes* bytes);

// nullptr once the file holds exactly these bytes (made or emptied first), or why not, as the
// system says it (such as "Permission denied").
const char* write(const char* fileName, const unsigned char* bytes, std::size_t size);

}  // namespace assetfile
