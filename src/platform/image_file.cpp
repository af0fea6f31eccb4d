// Picture files through SDL2_image. Whatever the file holds (palette, grey, RGB, RGBA), LoadImage
// hands back RGBA8 (format 7), bytes R, G, B, A, so ImageFormat to 7 afterwards changes nothing
// and UpdateTexture always takes four bytes per pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/pixel_access.h"

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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

// Walks the chunks of a PNG file: each must fit in the file and carry a correct checksum, and the
// file must run from IHDR to IEND. A damaged file is refused here, before the decoder sees it,
// so it costs one warning line of ours instead of the decoder's own complaints.
const char* pngDamage(const unsigned char* bytes, std::size_t size)
{
    std::size_t at = sizeof PNG_SIGNATURE;
    bool first = true;
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) return "a chunk runs past the end of the file";
        const unsigned char* type = bytes + at + 4;
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != 13)) return "no header chunk";
        if (crc32(type, 4 + std::size_t(length)) != bigEndian32(type + 4 + length)) return "a chunk is damaged";
        if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
        at += 12 + std::size_t(length);
        first = false;
    }
    return "the file is cut short";
}

bool isPng(const unsigned char* bytes, std::size_t size)
{
    return size >= sizeof PNG_SIGNATURE && std::memcmp(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

Image imageFromSurface(SDL_Surface* surface)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return Image{};
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    const std::size_t bytes = pixels::imageBytes(rgba->w, rgba->h, 4);
    void* data = bytes > 0 ? std::malloc(bytes) : nullptr;
    Image image{};
    if (data != nullptr && SDL_LockSurface(rgba) == 0) {
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(static_cast<unsigned char*>(data) + std::size_t(y) * rowBytes,
                        static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                        rowBytes);
        }
        SDL_UnlockSurface(rgba);
        image = Image{data, rgba->w, rgba->h, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    } else {
        std::free(data);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

namespace {

// The picture in a file read whole into memory, or an all-zero Image and the reason.
Image decodePicture(const unsigned char* bytes, std::size_t size, const char** failure)
{
    if (isPng(bytes, size)) {
        *failure = pngDamage(bytes, size);
        if (*failure != nullptr) return Image{};
    }
    if (size > std::size_t(INT32_MAX)) {
        *failure = "the file is too large";
        return Image{};
    }
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1);
    if (surface == nullptr) {
        *failure = IMG_GetError();
        return Image{};
    }
    const Image image = imageFromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.data == nullptr) *failure = SDL_GetError();
    return image;
}

}  // namespace

Image LoadImage(const char* fileName)
{
    if (fileName == nullptr) return Image{};
    std::size_t size = 0;
    auto* bytes = static_cast<unsigned char*>(SDL_LoadFile(fileName, &size));
    if (bytes == nullptr) {
        backend::warn("LoadImage: cannot read \"%s\" (%s)", fileName, SDL_GetError());
        return Image{};
    }
    const char* failure = "the file is empty";
    const Image image = size > 0 ? decodePicture(bytes, size, &failure) : Image{};
    if (image.data == nullptr) backend::warn("LoadImage: cannot decode \"%s\" (%s)", fileName, failure);
    SDL_free(bytes);
    return image;
}

bool ExportImage(Image image, const char* fileName)
{
    if (fileName == nullptr) return false;
    Color* colors = LoadImageColors(image);
    if (colors == nullptr) {
        backend::warn("ExportImage: nothing to write to \"%s\"", fileName);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(colors, image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface != nullptr && IMG_SavePNG(surface, fileName) == 0;
    if (!written) backend::warn("ExportImage: cannot write \"%s\" (%s)", fileName, SDL_GetError());
    SDL_FreeSurface(surface);
    UnloadImageColors(colors);
    return written;
}

Texture2D LoadTexture(const char* fileName)
{
    const Image image = LoadImage(fileName);
    if (image.data == nullptr) return Texture2D{};  // LoadImage has said why
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}
