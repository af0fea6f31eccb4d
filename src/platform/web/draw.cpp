// Textures and drawing on WebGL (the GLES2 API). Every shape is a quad built here on the CPU, in
// window pixels, so fractional positions, rotation and the 2-D camera come out as on the desktop.
// Quads that share a texture go out together in one draw call, in the order they were drawn.
// Texture coordinates are in texels and wrap in the fragment shader, so a source window past the
// picture's edge repeats it as raylib's GL_REPEAT does, on pictures of any size.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cmath>
#include <cstddef>

#include "platform/backend.h"
#include "platform/placement.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"

namespace {

constexpr int MAX_TEXTURES = 1024;  // texture id = slot + 1
constexpr int BATCH_QUADS = 4096;   // 16384 corners: 16-bit indices still reach them all

struct TextureSlot {
    GLuint texture;  // 0: slot free
    int width;
    int height;
};

struct Vertex {
    float x, y;  // window pixels
    float u, v;  // texels, not wrapped
    unsigned char r, g, b, a;
};

// Point sampling: the texel under the pixel's centre, its coordinates wrapped into the picture.
constexpr const char* VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
uniform vec2 screen;
varying highp vec2 sourceTexel;
varying lowp vec4 tint;
void main() {
    sourceTexel = texel;
    tint = colour;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(
precision highp float;
uniform sampler2D picture;
uniform vec2 pictureSize;
varying highp vec2 sourceTexel;
varying lowp vec4 tint;
void main() {
    vec2 wrapped = floor(mod(sourceTexel, pictureSize));
    gl_FragColor = texture2D(picture, (wrapped + 0.5) / pictureSize) * tint;
}
)";

TextureSlot textures[MAX_TEXTURES];
placement::Affine camera = placement::IDENTITY;

GLuint program = 0;
GLuint vertexBuffer = 0;
GLuint indexBuffer = 0;
GLint pictureSizeUniform = -1;
TextureSlot white{};  // what rectangles are drawn with

Vertex batch[BATCH_QUADS * 4];
int batchQuads = 0;

// This frame's figures for the page: draw calls, and milliseconds spent in the WebGL calls that
// carry the picture (draws and texture uploads), measured around them.
web::FrameFigures figures{};
const TextureSlot* batchTexture = nullptr;

TextureSlot* findTexture(unsigned int id)
{
    if (id == 0 || id > unsigned(MAX_TEXTURES)) return nullptr;
    TextureSlot* slot = &textures[id - 1];
    return slot->texture != 0 ? slot : nullptr;
}

int freeTextureSlot()
{
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        if (textures[i].texture == 0) return i;
    }
    return -1;
}

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[256] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    backend::warn("InitWindow: a shader did not compile (%s)", log);
    glDeleteShader(shader);
    return 0;
}

GLuint linkProgram()
{
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (vertexShader == 0 || fragmentShader == 0) return 0;
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertexShader);
    glAttachShader(linked, fragmentShader);
    glBindAttribLocation(linked, 0, "position");
    glBindAttribLocation(linked, 1, "texel");
    glBindAttribLocation(linked, 2, "colour");
    glLinkProgram(linked);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return linked;
    backend::warn("InitWindow: the shaders did not link");
    glDeleteProgram(linked);
    return 0;
}

void makeQuadIndices()
{
    static unsigned short indices[BATCH_QUADS * 6];
    constexpr int CORNERS[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < BATCH_QUADS; ++q) {
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<unsigned short>(q * 4 + CORNERS[i]);
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
}

void describeVertices()
{
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof batch, nullptr, GL_STREAM_DRAW);
    const auto* base = static_cast<const char*>(nullptr);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
}

GLuint uploadPicture(const void* rgba, int width, int height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

void addVertex(Vertex* vertex, Vector2 position, float u, float v, Color colour)
{
    *vertex = Vertex{position.x, position.y, u, v, colour.r, colour.g, colour.b, colour.a};
}

// Corners top-left, top-right, bottom-right, bottom-left; texels from (u0, v0) to (u1, v1).
void addQuad(const TextureSlot* texture, const placement::Quad& quad, Rectangle texels, Color top, Color bottom)
{
    if (batchTexture != texture || batchQuads == BATCH_QUADS) web::flushDrawing();
    batchTexture = texture;
    Vertex* vertex = &batch[batchQuads * 4];
    const float u1 = texels.x + texels.width;
    const float v1 = texels.y + texels.height;
    addVertex(vertex + 0, placement::quadPoint(quad, 0.0f, 0.0f), texels.x, texels.y, top);
    addVertex(vertex + 1, placement::quadPoint(quad, 1.0f, 0.0f), u1, texels.y, top);
    addVertex(vertex + 2, placement::quadPoint(quad, 1.0f, 1.0f), u1, v1, bottom);
    addVertex(vertex + 3, placement::quadPoint(quad, 0.0f, 1.0f), texels.x, v1, bottom);
    ++batchQuads;
}

}  // namespace

namespace backend {

// Rectangles and gradients are culled, as a back face is, when exactly one side is negative.
void drawColouredRectangle(Rectangle rec, Color top, Color bottom)
{
    if (program == 0 || (rec.width < 0.0f) != (rec.height < 0.0f)) return;
    const placement::Quad quad = placement::placeRectangle(rec, Vector2{0.0f, 0.0f}, 0.0f, camera);
    addQuad(&white, quad, Rectangle{0.0f, 0.0f, 1.0f, 1.0f}, top, bottom);
}

}  // namespace backend

namespace web {

bool startDrawing(int width, int height)
{
    program = linkProgram();
    if (program == 0) return false;
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "screen"), float(width), float(height));
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    pictureSizeUniform = glGetUniformLocation(program, "pictureSize");
    makeQuadIndices();
    describeVertices();
    constexpr unsigned char WHITE_TEXEL[4] = {255, 255, 255, 255};
    white = TextureSlot{uploadPicture(WHITE_TEXEL, 1, 1), 1, 1};
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void flushDrawing()
{
    if (batchQuads > 0 && batchTexture != nullptr) {
        const double start = emscripten_get_now();
        glBindTexture(GL_TEXTURE_2D, batchTexture->texture);
        glUniform2f(pictureSizeUniform, float(batchTexture->width), float(batchTexture->height));
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(batchQuads) * 4 * GLsizeiptr(sizeof(Vertex)), batch);
        glDrawElements(GL_TRIANGLES, batchQuads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++figures.drawCalls;
        figures.webglMilliseconds += emscripten_get_now() - start;
    }
    batchQuads = 0;
    batchTexture = nullptr;
}

FrameFigures takeFrameFigures()
{
    const FrameFigures taken = figures;
    figures = FrameFigures{};
    return taken;
}

void stopDrawing()
{
    batchQuads = 0;
    batchTexture = nullptr;
    for (TextureSlot& slot : textures) {
        if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
        slot = TextureSlot{};
    }
    if (white.texture != 0) glDeleteTextures(1, &white.texture);
    white = TextureSlot{};
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteProgram(program);
    vertexBuffer = indexBuffer = program = 0;
}

}  // namespace web

// The picture is kept as RGBA8 whatever the image's format, so UpdateTexture always takes four
// bytes per pixel. On failure the id stays 0 and the rest still describes the image, as in raylib.
Texture2D LoadTextureFromImage(Image image)
{
    Texture2D result{0, image.width, image.height, image.mipmaps, image.format};
    if (program == 0) {
        backend::warn("LoadTextureFromImage: no window is open");
        return result;
    }
    const int slot = freeTextureSlot();
    if (slot < 0) {
        backend::warn("LoadTextureFromImage: more than %d textures", MAX_TEXTURES);
        return result;
    }
    backend::TexturePixels picture = backend::texturePixels(image);
    if (picture.pixels == nullptr) return result;
    glGetError();
    const GLuint texture = uploadPicture(picture.pixels, image.width, image.height);
    backend::releaseTexturePixels(&picture);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        backend::warn("LoadTextureFromImage: cannot make a %d x %d texture (GL error 0x%x)", image.width, image.height,
                      unsigned(error));
        glDeleteTextures(1, &texture);
        return result;
    }
    textures[slot] = TextureSlot{texture, image.width, image.height};
    return Texture2D{unsigned(slot + 1), image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

void UnloadTexture(Texture2D texture)
{
    TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr) return;
    if (batchTexture == slot) web::flushDrawing();
    glDeleteTextures(1, &slot->texture);
    *slot = TextureSlot{};
}

// Quads already collected with the old pixels are drawn first, so they show what was drawn.
void UpdateTexture(Texture2D texture, const void* pixels)
{
    const TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr || pixels == nullptr) return;
    if (batchTexture == slot) web::flushDrawing();
    const double start = emscripten_get_now();
    glBindTexture(GL_TEXTURE_2D, slot->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, slot->width, slot->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    figures.webglMilliseconds += emscripten_get_now() - start;
}

void BeginDrawing() { camera = placement::IDENTITY; }

void ClearBackground(Color color)
{
    if (program == 0) return;
    web::flushDrawing();
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void BeginMode2D(Camera2D view) { camera = placement::cameraMap(view); }

void EndMode2D() { camera = placement::IDENTITY; }

// A negative source width mirrors the picture inside the same window: the texels run from its
// right edge back to its left. A negative source height does the same upwards. Negative
// destination sizes count as their absolute values.
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    const TextureSlot* slot = findTexture(texture.id);
    if (slot == nullptr) return;
    if (source.width < 0.0f) source.x -= source.width;
    if (source.height < 0.0f) source.y -= source.height;
    dest.width = std::fabs(dest.width);
    dest.height = std::fabs(dest.height);
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        return;
    }
    const placement::Quad quad = placement::placeRectangle(dest, origin, rotation, camera);
    addQuad(slot, quad, source, tint, tint);
}
