// Textures: each a GL texture, point sampled, with its latest pixels kept on the CPU to rebuild it
// from and the rows the plan may leave out. A source window past the picture's edge repeats it, as
// raylib's GL_REPEAT does: pictures whose sides are powers of two repeat by GL_REPEAT itself (which
// GLES 2 and WebGL 1 allow only for those), the others are clamped and the wrapping shader repeats
// them.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/gl/frame_queue.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"

namespace renderer {

TextureSlot textures[SLOT_COUNT];

TextureSlot* findTexture(unsigned int id)
{
    if (id == 0 || id > unsigned(MAX_TEXTURES)) return nullptr;
    TextureSlot* slot = &textures[id - 1];
    return slot->used ? slot : nullptr;
}

namespace {

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

bool repeatsByItself(const TextureSlot& slot)
{
    return slot.pixels != nullptr && powerOfTwo(slot.width) && powerOfTwo(slot.height);
}

// A target (no pixels of its own) also gets the framebuffer it is drawn through.
bool uploadSlot(TextureSlot& slot)
{
    gl::api.GenTextures(1, &slot.texture);
    forgetBoundTexture();
    gl::api.BindTexture(gl::TEXTURE_2D, slot.texture);
    gl::api.PixelStorei(gl::UNPACK_ALIGNMENT, 1);
    gl::api.TexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, gl::NEAREST);
    gl::api.TexParameteri(gl::TEXTURE_2D, gl::TEXTURE_MAG_FILTER, gl::NEAREST);
    const gl::Enum wrap = repeatsByItself(slot) ? gl::REPEAT : gl::CLAMP_TO_EDGE;
    gl::api.TexParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_S, wrap);
    gl::api.TexParameteri(gl::TEXTURE_2D, gl::TEXTURE_WRAP_T, wrap);
    gl::api.TexImage2D(gl::TEXTURE_2D, 0, gl::RGBA, slot.width, slot.height, 0, gl::RGBA, gl::UNSIGNED_BYTE,
                       slot.pixels);
    if (slot.pixels != nullptr) return true;
    gl::api.GenFramebuffers(1, &slot.framebuffer);
    forgetBoundFramebuffer();
    gl::api.BindFramebuffer(gl::FRAMEBUFFER, slot.framebuffer);
    gl::api.FramebufferTexture2D(gl::FRAMEBUFFER, gl::COLOR_ATTACHMENT0, gl::TEXTURE_2D, slot.texture, 0);
    const bool complete = gl::api.CheckFramebufferStatus(gl::FRAMEBUFFER) == gl::FRAMEBUFFER_COMPLETE;
    gl::api.BindFramebuffer(gl::FRAMEBUFFER, 0);
    return complete;
}

bool makeTarget(int slot, int width, int height)
{
    TextureSlot& target = textures[slot];
    if (target.used && target.width == width && target.height == height) return target.framebuffer != 0;
    if (target.used) {
        gl::api.DeleteFramebuffers(1, &target.framebuffer);
        gl::api.DeleteTextures(1, &target.texture);
    }
    target = TextureSlot{true, 0, 0, width, height, nullptr, drawPlan::OPAQUE_ROWS(height), 0, false};
    if (uploadSlot(target)) return true;
    backend::warn("cannot make a %d x %d picture to draw into; drawing straight to the window", width, height);
    gl::api.DeleteFramebuffers(1, &target.framebuffer);
    gl::api.DeleteTextures(1, &target.texture);
    target = TextureSlot{};
    return false;
}

void forgetGpuTextures()
{
    for (TextureSlot& slot : textures) {
        slot.texture = 0;
        slot.framebuffer = 0;
        slot.keptBehind = false;                           // what GL had is gone with it
        if (slot.pixels == nullptr) slot = TextureSlot{};  // targets are made again when needed
    }
}

void profileAllTextures()
{
    if (!gpuLost) catchUpKeptPixels(true);
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        TextureSlot& slot = textures[i];
        if (slot.used && slot.pixels != nullptr)
            slot.rows = drawPlan::profileRows(slot.pixels, slot.width, slot.height);
    }
}

namespace {

bool readBackWarned = false;  // once a run: it would be the same for every texture

// GL's pixels of the texture into its kept ones, through a framebuffer made for the moment.
void readBack(TextureSlot& slot)
{
    slot.keptBehind = false;
    gl::Uint framebuffer = 0;
    gl::api.GenFramebuffers(1, &framebuffer);
    forgetBoundFramebuffer();
    gl::api.BindFramebuffer(gl::FRAMEBUFFER, framebuffer);
    gl::api.FramebufferTexture2D(gl::FRAMEBUFFER, gl::COLOR_ATTACHMENT0, gl::TEXTURE_2D, slot.texture, 0);
    if (gl::api.CheckFramebufferStatus(gl::FRAMEBUFFER) == gl::FRAMEBUFFER_COMPLETE) {
        gl::api.PixelStorei(gl::PACK_ALIGNMENT, 1);
        gl::api.ReadPixels(0, 0, slot.width, slot.height, gl::RGBA, gl::UNSIGNED_BYTE, slot.pixels);
    } else if (!readBackWarned) {
        readBackWarned = true;
        backend::warn("cannot read a %d x %d texture back; if the GPU is lost it comes back with older pixels",
                      slot.width, slot.height);
    }
    gl::api.BindFramebuffer(gl::FRAMEBUFFER, 0);
    gl::api.DeleteFramebuffers(1, &framebuffer);
}

}  // namespace

void catchUpKeptPixels(bool all)
{
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        TextureSlot& slot = textures[i];
        if (slot.used && slot.keptBehind && (all || slot.updatedIn != framesEnded + 1)) readBack(slot);
    }
}

void releaseTextures()
{
    for (TextureSlot& slot : textures) {
        if (slot.framebuffer != 0) gl::api.DeleteFramebuffers(1, &slot.framebuffer);
        if (slot.texture != 0) gl::api.DeleteTextures(1, &slot.texture);
        std::free(slot.pixels);
        slot = TextureSlot{};
    }
}

}  // namespace renderer

namespace {

bool uploadChecked(renderer::TextureSlot& slot)
{
    gl::api.GetError();
    renderer::uploadSlot(slot);
    const gl::Enum error = gl::api.GetError();
    if (error == gl::NO_ERROR) return true;
    backend::warn("LoadTextureFromImage: cannot make a %d x %d texture (GL error 0x%x)", slot.width, slot.height,
                  unsigned(error));
    gl::api.DeleteTextures(1, &slot.texture);
    return false;
}

}  // namespace

// The picture is kept as RGBA8 whatever the image's format, so UpdateTexture always takes four
// bytes per pixel. On failure the id stays 0 and the rest still describes the image, as in raylib.
Texture2D LoadTextureFromImage(Image image)
{
    using namespace renderer;
    Texture2D result{0, image.width, image.height, image.mipmaps, image.format};
    if (!rendererReady()) {
        backend::warn("LoadTextureFromImage: no window is open");
        return result;
    }
    int free = 0;
    while (free < MAX_TEXTURES && textures[free].used) ++free;
    if (free == MAX_TEXTURES) {
        backend::warn("LoadTextureFromImage: more than %d textures", MAX_TEXTURES);
        return result;
    }
    backend::TexturePixels picture = backend::texturePixels(image);
    if (picture.pixels == nullptr) return result;
    const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * sizeof(Color);
    TextureSlot slot{true, 0, 0, image.width, image.height, static_cast<Color*>(std::malloc(bytes)), {}, 0, false};
    if (slot.pixels == nullptr) {
        backend::releaseTexturePixels(&picture);
        backend::warn("LoadTextureFromImage: no memory for a %d x %d texture", image.width, image.height);
        return result;
    }
    std::memcpy(slot.pixels, picture.pixels, bytes);
    backend::releaseTexturePixels(&picture);
    slot.rows = drawPlan::profileRows(slot.pixels, slot.width, slot.height);
    // While the context is away the texture is made when it comes back, from the kept pixels.
    if (!gpuLost && !uploadChecked(slot)) {
        std::free(slot.pixels);
        return result;
    }
    textures[free] = slot;
    return Texture2D{unsigned(free + 1), image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadTexture(Texture2D texture)
{
    renderer::TextureSlot* slot = renderer::findTexture(texture.id);
    if (slot == nullptr) return;
    if (renderer::queueUses(int(slot - renderer::textures))) renderer::flushQueue();
    if (!renderer::gpuLost) gl::api.DeleteTextures(1, &slot->texture);
    renderer::forgetBoundTexture();
    std::free(slot->pixels);
    *slot = renderer::TextureSlot{};
}

// Quads already drawn with the old pixels go to GL first, so they show what was drawn. While the
// context is away only the kept pixels change. A texture updated in the frame before too (the
// game's ships, composed every frame) keeps its pixels only in GL until it is left alone.
void UpdateTexture(Texture2D texture, const void* pixels)
{
    using namespace renderer;
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || pixels == nullptr) return;
    if (queueUses(int(slot - textures))) flushQueue();
    const double start = clockMs();
    // Updated before, since the frame before this one ended.
    const bool streamed = !gpuLost && slot->updatedIn != 0 && slot->updatedIn >= framesEnded;
    slot->updatedIn = framesEnded + 1;
    slot->keptBehind = streamed;
    if (!streamed)
        std::memcpy(slot->pixels, pixels, std::size_t(slot->width) * std::size_t(slot->height) * sizeof(Color));
    if (rowsWanted()) slot->rows = drawPlan::profileRows(static_cast<const Color*>(pixels), slot->width, slot->height);
    if (gpuLost) return;  // the kept pixels are what the rebuilt texture shows
    // The unpack alignment stays the 1 every upload of a texture set.
    forgetBoundTexture();
    gl::api.BindTexture(gl::TEXTURE_2D, slot->texture);
    gl::api.TexSubImage2D(gl::TEXTURE_2D, 0, 0, 0, slot->width, slot->height, gl::RGBA, gl::UNSIGNED_BYTE, pixels);
    addGlMilliseconds(clockMs() - start);
}
