// Inside the layer only: the OpenGL calls the renderer makes, as a table of function pointers
// filled once a context is current. The calls are those OpenGL ES 2.0 / WebGL 1 and desktop
// OpenGL 2.1 have in common; desktop systems export only part of them from their GL library
// (Windows' opengl32 stops at 1.1), so every backend fills the table through its own loader.
// The names of types and constants are our own, so this header clashes with no system GL header.
#pragma once

#include <cstddef>

#if defined(_WIN32) && !defined(_WIN64)
// GL functions on 32-bit Windows pop their own arguments (__stdcall), so the pointers and the
// counting wrappers must both carry this convention or the stack is corrupted. _WIN32 is defined
// on 64-bit Windows too, hence the second test.
#define GL_ENTRY __stdcall
#else
#define GL_ENTRY
#endif

namespace gl {

using Enum = unsigned int;
using Uint = unsigned int;
using Int = int;
using Sizei = int;
using Sizeiptr = std::ptrdiff_t;
using Intptr = std::ptrdiff_t;
using Boolean = unsigned char;
using Bitfield = unsigned int;
using Float = float;
using Char = char;

constexpr Enum NO_ERROR = 0;
// Each quad is two triangles, corners 0 1 2 and 0 2 3; quad 2 of the vertex buffer is therefore
// indices 8 9 10 8 10 11.
constexpr Enum TRIANGLES = 0x0004;
// With ONE_MINUS_SRC_ALPHA this gives source * a + target * (1 - a): at alpha 0.25, a 200 drawn
// over a 100 leaves 125. The factors are set once per context; later draws only switch blending on
// and off.
constexpr Enum SRC_ALPHA = 0x0302;
constexpr Enum ONE_MINUS_SRC_ALPHA = 0x0303;
// Off, so a quad shows whichever way round its corners run.
constexpr Enum CULL_FACE = 0x0B44;
// Off, so the order of the draws alone decides what lies on top. Both vertex shaders write depth
// 0, and under GL's default test a later quad of equal depth would be rejected.
constexpr Enum DEPTH_TEST = 0x0B71;
// Switched through setBlend, which remembers the last state; a change made past it leaves
// bound.blend wrong, and the next draw may skip a switch it needs.
constexpr Enum BLEND = 0x0BE2;
// The scissor limits glClear as well, so issueDraws lifts it before a clear. GL counts its rows
// from the bottom: rows 10 to 30 of a target 240 high become y 210, height 20.
constexpr Enum SCISSOR_TEST = 0x0C11;
constexpr Enum UNPACK_ALIGNMENT = 0x0CF5;
// Row alignment of what glReadPixels writes. readPicture sets it to 1 and counts on rows of
// exactly width * 4 bytes when it flips them.
constexpr Enum PACK_ALIGNMENT = 0x0D05;
constexpr Enum TEXTURE_2D = 0x0DE1;
// Vertex colours are passed as normalised bytes: 255 reaches the shader as 1.0, so a white tint
// leaves the texel as it is.
constexpr Enum UNSIGNED_BYTE = 0x1401;
// The index type limits the queue: the last vertex, MAX_QUADS * 4 - 1, must not pass 65535, so at
// most 16384 quads fit. makeQuadIndices casts without a check.
constexpr Enum UNSIGNED_SHORT = 0x1403;
constexpr Enum FLOAT = 0x1406;
// With UNSIGNED_BYTE, the one format and type pair that OpenGL ES 2.0 accepts in glReadPixels for
// every framebuffer of normalised colours.
constexpr Enum RGBA = 0x1908;
constexpr Enum NEAREST = 0x2600;
constexpr Enum TEXTURE_MAG_FILTER = 0x2800;
// GL's default here expects mipmaps; a texture without them is incomplete until this is set to a
// filter such as NEAREST.
constexpr Enum TEXTURE_MIN_FILTER = 0x2801;
constexpr Enum TEXTURE_WRAP_S = 0x2802;
constexpr Enum TEXTURE_WRAP_T = 0x2803;
// OpenGL ES 2.0 samples a texture whose sides are not powers of two only with this wrap mode on
// both axes.
constexpr Enum CLAMP_TO_EDGE = 0x812F;
// In OpenGL ES 2.0 this needs sides that are powers of two; the wrapping shader does the same work
// for other pictures.
constexpr Enum REPEAT = 0x2901;
// Unit 0, which matches the 0 given to each program's picture sampler.
constexpr Enum TEXTURE0 = 0x84C0;
// The vertex buffer stays bound here after describeVertices, and the upload in issueDraws relies
// on that.
constexpr Enum ARRAY_BUFFER = 0x8892;
// While an index buffer is bound, the pointer given to a draw is a byte offset into it: quad 3
// starts at 3 * 6 * 2 = 36.
constexpr Enum ELEMENT_ARRAY_BUFFER = 0x8893;
// A usage hint for a store that is refilled at each issue of draws; the quad indices, written
// once, use STATIC_DRAW.
constexpr Enum STREAM_DRAW = 0x88E0;
constexpr Enum STATIC_DRAW = 0x88E4;
constexpr Enum FRAGMENT_SHADER = 0x8B30;
constexpr Enum VERTEX_SHADER = 0x8B31;
constexpr Enum COMPILE_STATUS = 0x8B81;
constexpr Enum LINK_STATUS = 0x8B82;
constexpr Enum FRAMEBUFFER_COMPLETE = 0x8CD5;
constexpr Enum COLOR_ATTACHMENT0 = 0x8CE0;
// Name 0 bound here is the window; a scaled frame binds the picture target first and the window
// last.
constexpr Enum FRAMEBUFFER = 0x8D40;
// A mask bit rather than an enum value, hence the other type.
constexpr Bitfield COLOR_BUFFER_BIT = 0x4000;
constexpr Boolean FALSE = 0;
constexpr Boolean TRUE = 1;

// X(return type, name without the gl prefix, parameters)
#define DRIFTFANG_GL_FUNCTIONS(X)                                                                                      \
    X(void, ActiveTexture, (Enum texture))                                                                             \
    X(void, AttachShader, (Uint program, Uint shader))                                                                 \
    X(void, BindAttribLocation, (Uint program, Uint index, const Char* name))                                          \
    X(void, BindBuffer, (Enum target, Uint buffer))                                                                    \
    X(void, BindFramebuffer, (Enum target, Uint framebuffer))                                                          \
    X(void, BindTexture, (Enum target, Uint texture))                                                                  \
    X(void, BlendFunc, (Enum sfactor, Enum dfactor))                                                                   \
    X(void, BufferData, (Enum target, Sizeiptr size, const void* data, Enum usage))                                    \
    X(void, BufferSubData, (Enum target, Intptr offset, Sizeiptr size, const void* data))                              \
    X(Enum, CheckFramebufferStatus, (Enum target))                                                                     \
    X(void, Clear, (Bitfield mask))                                                                                    \
    X(void, ClearColor, (Float r, Float g, Float b, Float a))                                                          \
    X(void, CompileShader, (Uint shader))                                                                              \
    X(Uint, CreateProgram, ())                                                                                         \
    X(Uint, CreateShader, (Enum kind))                                                                                 \
    X(void, DeleteBuffers, (Sizei n, const Uint* buffers))                                                             \
    X(void, DeleteFramebuffers, (Sizei n, const Uint* framebuffers))                                                   \
    X(void, DeleteProgram, (Uint program))                                                                             \
    X(void, DeleteShader, (Uint shader))                                                                               \
    X(void, DeleteTextures, (Sizei n, const Uint* textures))                                                           \
    X(void, Disable, (Enum cap))                                                                                       \
    X(void, DrawElements, (Enum mode, Sizei count, Enum type, const void* indices))                                    \
    X(void, Enable, (Enum cap))                                                                                        \
    X(void, EnableVertexAttribArray, (Uint index))                                                                     \
    X(void, FramebufferTexture2D, (Enum target, Enum attachment, Enum textarget, Uint texture, Int level))             \
    X(void, GenBuffers, (Sizei n, Uint * buffers))                                                                     \
    X(void, GenFramebuffers, (Sizei n, Uint * framebuffers))                                                           \
    X(void, GenTextures, (Sizei n, Uint * textures))                                                                   \
    X(Enum, GetError, ())                                                                                              \
    X(void, GetProgramiv, (Uint program, Enum name, Int * value))                                                      \
    X(void, GetShaderInfoLog, (Uint shader, Sizei size, Sizei * length, Char * log))                                   \
    X(void, GetShaderiv, (Uint shader, Enum name, Int * value))                                                        \
    X(Int, GetUniformLocation, (Uint program, const Char* name))                                                       \
    X(void, LinkProgram, (Uint program))                                                                               \
    X(void, PixelStorei, (Enum name, Int value))                                                                       \
    X(void, ReadPixels, (Int x, Int y, Sizei width, Sizei height, Enum format, Enum type, void* pixels))               \
    X(void, Scissor, (Int x, Int y, Sizei width, Sizei height))                                                        \
    X(void, ShaderSource, (Uint shader, Sizei count, const Char* const* sources, const Int* lengths))                  \
    X(void, TexImage2D,                                                                                                \
      (Enum target, Int level, Int internalFormat, Sizei width, Sizei height, Int border, Enum format, Enum type,      \
       const void* pixels))                                                                                            \
    X(void, TexParameteri, (Enum target, Enum name, Int value))                                                        \
    X(void, TexSubImage2D,                                                                                             \
      (Enum target, Int level, Int x, Int y, Sizei width, Sizei height, Enum format, Enum type, const void* pixels))   \
    X(void, Uniform1i, (Int location, Int value))                                                                      \
    X(void, Uniform2f, (Int location, Float x, Float y))                                                               \
    X(void, UseProgram, (Uint program))                                                                                \
    X(void, VertexAttribPointer,                                                                                       \
      (Uint index, Int size, Enum type, Boolean normalised, Sizei stride, const void* offset))                         \
    X(void, Viewport, (Int x, Int y, Sizei width, Sizei height))

// Turns a list entry into a member: X(void, Clear, (Bitfield mask)) becomes void(GL_ENTRY*
// Clear)(Bitfield mask). loadApi expands the same list to look the functions up, so a new call is
// added in one place, and at once becomes one the load cannot do without.
#define DRIFTFANG_GL_POINTER(result, name, parameters) result(GL_ENTRY* name) parameters;
// loadApi fills a local table and copies it out only when every listed function was found, so a
// failed load leaves the renderer's table as it was. DrawRangeElements stands outside the list
// because its absence must not fail the load; test it for null before a call. After a load, the
// draw members present point at the counting wrappers.
struct Api {
    DRIFTFANG_GL_FUNCTIONS(DRIFTFANG_GL_POINTER)
    // Desktop OpenGL only (not in GLES 2 or WebGL 1); nullptr where the context lacks it.
    void(GL_ENTRY* DrawRangeElements)(Enum mode, Uint start, Uint end, Sizei count, Enum type, const void* indices);
};
#undef DRIFTFANG_GL_POINTER

// In gl_api.cpp: the table the renderer calls through.
extern Api api;

// Looks a function up by its full name ("glDrawElements"); nullptr when the context lacks it.
using Lookup = void* (*)(const char* name);

// Fills the table through lookup; false, naming the first function missing, when one is.
// Draws are counted on their way to GL (drawsIssued).
bool loadApi(Lookup lookup, const char** missing);

// glDrawElements calls that reached GL since the table was loaded.
long long drawsIssued();

}  // namespace gl
