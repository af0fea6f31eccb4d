// Headless textures: a size and a copy of the pixels under an id, so tests can read back what was
// uploaded. Pixels are allocated once at load; updates copy into that buffer.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

constexpr int MAX_TEXTURES = 4096;

struct TextureSlot {
    unsigned int id;  // 0: slot free
    int width;
    int height;
    Color* pixels;
};

TextureSlot textures[MAX_TEXTURES];
unsigned int lastTextureId = 0;

TextureSlot* findTexture(unsigned int id)
{
    if (id == 0) return nullptr;
    for (TextureSlot& slot : textures) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

}  // namespace

Texture2D LoadTextureFromImage(Image image)
{
    TextureSlot* slot = nullptr;
    for (TextureSlot& candidate : textures) {
        if (candidate.id == 0) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        backend::warn("LoadTextureFromImage: more than %d textures", MAX_TEXTURES);
        return Texture2D{};
    }
    Color* pixels = LoadImageColors(image);  // any readable format, kept as RGBA8
    if (pixels == nullptr) {
        backend::warn("LoadTextureFromImage: the image holds no pixels");
        return Texture2D{};
    }
    *slot = TextureSlot{++lastTextureId, image.width, image.height, pixels};
    return Texture2D{slot->id, image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadTexture(Texture2D texture)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr) return;
    std::free(slot->pixels);
    *slot = TextureSlot{};
}

void UpdateTexture(Texture2D texture, const void* pixels)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || pixels == nullptr) return;
    std::memcpy(slot->pixels, pixels, std::size_t(slot->width) * std::size_t(slot->height) * sizeof(Color));
}

namespace headless {

const Color* texturePixels(unsigned int textureId)
{
    const TextureSlot* slot = findTexture(textureId);
    return slot != nullptr ? slot->pixels : nullptr;
}

int liveTextureCount()
{
    int live = 0;
    for (const TextureSlot& slot : textures) live += slot.id != 0 ? 1 : 0;
    return live;
}

}  // namespace headless
