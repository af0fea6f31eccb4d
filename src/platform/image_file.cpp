// Picture files: PNG only, through the one asset reader and the one decoder (png.cpp). LoadImage
// always hands back RGBA8 (format 7), bytes R, G, B, A, whatever the file holds (palette, grey,
// RGB, RGBA, 16-bit), so ImageFormat to 7 afterwards changes nothing and UpdateTexture always takes
// four bytes per pixel.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/asset_file.h"
#include "platform/backend.h"
#include "platform/png.h"

namespace {

bool writeAll(int fd, const unsigned char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// nullptr once the file holds exactly these bytes, or why not.
const char* writeFile(const char* fileName, const unsigned char* bytes, std::size_t size)
{
    const int fd = open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool written = writeAll(fd, bytes, size);
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written) return std::strerror(writeError);
    return closed ? nullptr : std::strerror(errno);
}

}  // namespace

namespace png {

Image load(const char* fileName, const char* consequence)
{
    if (fileName == nullptr) return Image{};
    assetfile::Bytes file;
    const char* failure = assetfile::read(fileName, assetfile::PICTURE_FILE_CAP, &file);
    Image image{};
    if (failure == nullptr) failure = decode(file.data, file.size, &image);
    assetfile::release(&file);
    if (failure != nullptr) backend::warn("%s: %s; %s", fileName, failure, consequence);
    return image;
}

}  // namespace png

Image LoadImage(const char* fileName) { return png::load(fileName, "nothing will be drawn from it"); }

bool ExportImage(Image image, const char* fileName)
{
    if (fileName == nullptr) return false;
    Color* colors = LoadImageColors(image);
    if (colors == nullptr) {
        backend::warn("%s: the picture holds no pixels; nothing is written", fileName);
        return false;
    }
    std::size_t size = 0;
    unsigned char* bytes = png::encode(colors, image.width, image.height, &size);
    UnloadImageColors(colors);
    const char* failure = bytes != nullptr ? writeFile(fileName, bytes, size) : "cannot encode the picture";
    std::free(bytes);
    if (failure != nullptr) backend::warn("%s: cannot write it (%s); the picture is not saved", fileName, failure);
    return failure == nullptr;
}

Texture2D LoadTexture(const char* fileName)
{
    const Image image = png::load(fileName, "nothing will be drawn for it");
    if (image.data == nullptr) return Texture2D{};
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}
