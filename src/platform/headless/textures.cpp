// Headless textures: a size and a copy of the pixels under an id, so tests can read back what was
// uploaded. Storage is allocated once at load; updates copy into it.
//
// Where in its storage a texture's pixels sit follows the pixels it is updated from: half a 4 KiB
// page on from them. A copy whose destination lies just past a 4 KiB multiple from its source can
// run twenty times slower (the processor takes the loads for reads of the bytes just stored), and
// where the heap happened to put the two buffers would decide how long every frame's copy takes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

constexpr int MAX_TEXTURES = 4096;
constexpr std::uintptr_t PAGE = 4096;
constexpr std::uintptr_t COPY_DISTANCE = PAGE / 2;

struct TextureSlot {
    unsigned int id;  // 0: slot free
    int width;
    int height;
    unsigned char* storage;  // the pixels and a page to move them about in
    Color* pixels;
};

std::size_t pixelBytes(const TextureSlot& slot)
{
    return std::size_t(slot.width) * std::size_t(slot.height) * sizeof(Color);
}

// COPY_DISTANCE bytes on, modulo a page, from where the source sits.
Color* placeAfter(const TextureSlot& slot, const void* source)
{
    const auto base = reinterpret_cast<std::uintptr_t>(slot.storage);
    const auto from = reinterpret_cast<std::uintptr_t>(source);
    const std::uintptr_t offset = (from + COPY_DISTANCE - base) % PAGE & ~std::uintptr_t(alignof(Color) - 1);
    return reinterpret_cast<Color*>(slot.storage + offset);
}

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
    TextureSlot loaded{++lastTextureId, image.width, image.height, nullptr, nullptr};
    loaded.storage = static_cast<unsigned char*>(std::malloc(pixelBytes(loaded) + PAGE));
    if (loaded.storage == nullptr) {
        backend::warn("LoadTextureFromImage: no memory for a %d x %d texture", image.width, image.height);
        UnloadImageColors(pixels);
        return Texture2D{};
    }
    loaded.pixels = placeAfter(loaded, pixels);
    std::memcpy(loaded.pixels, pixels, pixelBytes(loaded));
    UnloadImageColors(pixels);
    *slot = loaded;
    return Texture2D{slot->id, image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadTexture(Texture2D texture)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr) return;
    std::free(slot->storage);
    *slot = TextureSlot{};
}

void UpdateTexture(Texture2D texture, const void* pixels)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || pixels == nullptr) return;
    slot->pixels = placeAfter(*slot, pixels);
    std::memcpy(slot->pixels, pixels, pixelBytes(*slot));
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
