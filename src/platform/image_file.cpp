// Picture files: PNG only, through the one asset reader and the one decoder (png.cpp). LoadImage
// always hands back RGBA8 (format 7), bytes R, G, B, A, whatever the file holds (palette, grey,
// RGB, RGBA, 16-bit), so ImageFormat to 7 afterwards changes nothing and UpdateTexture always takes
// four bytes per pixel.
#include <cstdlib>

#include "platform/asset_file.h"
#include "platform/backend.h"
#include "platform/png.h"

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
    const char* failure = bytes != nullptr ? assetfile::write(fileName, bytes, size) : "cannot encode the picture";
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
