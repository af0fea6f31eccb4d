// A frame, from the queued quads to the picture in the window. The frame's quads wait in a queue
// until the frame ends (or a texture they use changes); the plan (draw_plan.cpp) then says what
// to draw in which draws, and this file only issues that: one vertex upload, a scissor, a texture
// and a glDrawElements per draw. With every shortcut off there is nothing to plan: each quad goes
// straight to its vertices and draw as it is queued, and the frame's end only issues them. A
// drawable the picture's size is drawn into directly; any other size gets the picture drawn into a
// target of its own and scaled to the window, nearest sampled.
#include <cstddef>
#include <cstring>

#include "platform/backend.h"
#include "platform/frame_stats.h"
#include "platform/gl/frame_queue.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/picture_fit.h"
#include "platform/gl/renderer.h"

namespace {

using drawPlan::Quad;

struct Vertex {
    float x, y;  // target pixels
    float u, v;  // texels, not wrapped
    unsigned char r, g, b, a;
};

// Point sampling: the texel under the pixel's centre. Quads whose texels lie inside the picture,
// or whose picture repeats by GL_REPEAT, are drawn by the plain shader; those whose source window
// runs past the edge of a picture GL cannot repeat by the wrapping one, which wraps each pixel's
// texel coordinates into the picture as GL_REPEAT would. Software GL runs the fragment shader for
// every pixel, so the wrap is paid only where it is needed; and the plain shader's coordinates are
// made 0 to 1 at the corners, not at every pixel, so that the rasteriser samples straight from
// what it interpolates (on Mesa's llvmpipe a fifth of play's frame).
constexpr const char* WRAPPING_VERTEX_SHADER = R"(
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

constexpr const char* PLAIN_VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
uniform vec2 screen;
uniform vec2 pictureSize;
varying highp vec2 sourceCoord;
varying lowp vec4 tint;
void main() {
    sourceCoord = texel / pictureSize;
    tint = colour;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* PLAIN_FRAGMENT_SHADER = R"(
uniform sampler2D picture;
varying highp vec2 sourceCoord;
varying lowp vec4 tint;
void main() {
    gl_FragColor = texture2D(picture, sourceCoord) * tint;
}
)";

constexpr const char* WRAPPING_FRAGMENT_SHADER = R"(
uniform sampler2D picture;
uniform vec2 pictureSize;
varying highp vec2 sourceTexel;
varying lowp vec4 tint;
void main() {
    vec2 wrapped = floor(mod(sourceTexel, pictureSize));
    gl_FragColor = texture2D(picture, (wrapped + 0.5) / pictureSize) * tint;
}
)";

// GLSL 1.20 has no precision qualifiers; GLSL ES needs a float precision in the fragment shader.
constexpr const char* DESKTOP_PREAMBLE = "#version 120\n#define highp\n#define mediump\n#define lowp\n";
constexpr const char* GLES_VERTEX_PREAMBLE = "#version 100\n";
constexpr const char* GLES_FRAGMENT_PREAMBLE = "#version 100\nprecision highp float;\n";

renderer::Dialect dialect = renderer::DIALECT_GLES2;
int pictureWidth = 0;
int pictureHeight = 0;
pictureFit::WindowSize window{};
bool scaled = false;  // this frame draws into the picture target

// Each program keeps its uniforms: the sizes last set in it (0: none yet) are not set again.
struct Program {
    gl::Uint id;
    gl::Int screen;
    gl::Int pictureSize;
    int screenWidth, screenHeight;
    int pictureWidth, pictureHeight;
};
enum { PLAIN_PROGRAM, WRAPPING_PROGRAM, PROGRAM_COUNT };
Program programs[PROGRAM_COUNT];
gl::Uint vertexBuffer = 0;
gl::Uint indexBuffer = 0;
int targetWidth = 0;
int targetHeight = 0;

Quad queue[drawPlan::MAX_QUADS];
int queued = 0;
// Without shortcuts the queue holds no quads, only their vertices and draws, and their pixels.
drawPlan::Draw unplanned[drawPlan::MAX_QUADS];
int unplannedDraws = 0;
long long unplannedPixels = 0;
drawPlan::Plan plan;
drawPlan::Plan skyPlan;
drawPlan::KeptSky sky;
Vertex vertices[drawPlan::MAX_QUADS * 4];

unsigned shortcuts = drawPlan::ALL_SHORTCUTS;
bool countPixels = true;
bool frameOpening = false;
void* capturePixels = nullptr;
double (*glClock)() = nullptr;

FrameStats counting{};
FrameStats presented{};
long long drawsAtFrameStart = 0;

// The GL state last set, so that a draw changes only what differs.
struct Bound {
    int program;
    int texture;
    int blend;        // -1: unknown
    int scissor;      // -1: unknown
    int framebuffer;  // -1: unknown
};
constexpr Bound UNKNOWN_BINDINGS{-1, -1, -1, -1, -1};
Bound bound = UNKNOWN_BINDINGS;

gl::Uint compileShader(gl::Enum kind, const char* preamble, const char* source)
{
    const gl::Uint shader = gl::api.CreateShader(kind);
    const char* sources[2] = {preamble, source};
    gl::api.ShaderSource(shader, 2, sources, nullptr);
    gl::api.CompileShader(shader);
    gl::Int compiled = gl::FALSE;
    gl::api.GetShaderiv(shader, gl::COMPILE_STATUS, &compiled);
    if (compiled == gl::TRUE) return shader;
    char log[256] = "";
    gl::api.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    backend::warn("InitWindow: a shader did not compile (%s)", log);
    gl::api.DeleteShader(shader);
    return 0;
}

gl::Uint linkProgram(const char* vertexSource, const char* fragmentSource)
{
    const bool desktop = dialect == renderer::DIALECT_DESKTOP_GL;
    const gl::Uint vertexShader = compileShader(gl::VERTEX_SHADER, desktop ? DESKTOP_PREAMBLE : GLES_VERTEX_PREAMBLE,
                                                vertexSource);
    const gl::Uint fragmentShader = compileShader(gl::FRAGMENT_SHADER,
                                                  desktop ? DESKTOP_PREAMBLE : GLES_FRAGMENT_PREAMBLE, fragmentSource);
    if (vertexShader == 0 || fragmentShader == 0) return 0;
    const gl::Uint linked = gl::api.CreateProgram();
    gl::api.AttachShader(linked, vertexShader);
    gl::api.AttachShader(linked, fragmentShader);
    gl::api.BindAttribLocation(linked, 0, "position");
    gl::api.BindAttribLocation(linked, 1, "texel");
    gl::api.BindAttribLocation(linked, 2, "colour");
    gl::api.LinkProgram(linked);
    gl::api.DeleteShader(vertexShader);
    gl::api.DeleteShader(fragmentShader);
    gl::Int ok = gl::FALSE;
    gl::api.GetProgramiv(linked, gl::LINK_STATUS, &ok);
    if (ok == gl::TRUE) return linked;
    backend::warn("InitWindow: the shaders did not link");
    gl::api.DeleteProgram(linked);
    return 0;
}

void makeQuadIndices()
{
    static unsigned short indices[drawPlan::MAX_QUADS * 6];
    constexpr int CORNERS[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < drawPlan::MAX_QUADS; ++q) {
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<unsigned short>(q * 4 + CORNERS[i]);
    }
    gl::api.GenBuffers(1, &indexBuffer);
    gl::api.BindBuffer(gl::ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl::api.BufferData(gl::ELEMENT_ARRAY_BUFFER, sizeof indices, indices, gl::STATIC_DRAW);
}

void describeVertices()
{
    gl::api.GenBuffers(1, &vertexBuffer);
    gl::api.BindBuffer(gl::ARRAY_BUFFER, vertexBuffer);
    gl::api.BufferData(gl::ARRAY_BUFFER, sizeof vertices, nullptr, gl::STREAM_DRAW);
    const auto* base = static_cast<const char*>(nullptr);
    gl::api.VertexAttribPointer(0, 2, gl::FLOAT, gl::FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
    gl::api.VertexAttribPointer(1, 2, gl::FLOAT, gl::FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
    gl::api.VertexAttribPointer(2, 4, gl::UNSIGNED_BYTE, gl::TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
    for (gl::Uint attribute = 0; attribute < 3; ++attribute) gl::api.EnableVertexAttribArray(attribute);
}

bool makeGpuState()
{
    const char* VERTEX_SOURCES[PROGRAM_COUNT] = {PLAIN_VERTEX_SHADER, WRAPPING_VERTEX_SHADER};
    const char* FRAGMENT_SOURCES[PROGRAM_COUNT] = {PLAIN_FRAGMENT_SHADER, WRAPPING_FRAGMENT_SHADER};
    for (int i = 0; i < PROGRAM_COUNT; ++i) {
        Program& p = programs[i];
        p = Program{};
        p.id = linkProgram(VERTEX_SOURCES[i], FRAGMENT_SOURCES[i]);
        if (p.id == 0) return false;
        gl::api.UseProgram(p.id);
        gl::api.Uniform1i(gl::api.GetUniformLocation(p.id, "picture"), 0);
        p.screen = gl::api.GetUniformLocation(p.id, "screen");
        p.pictureSize = gl::api.GetUniformLocation(p.id, "pictureSize");
    }
    makeQuadIndices();
    describeVertices();
    gl::api.Disable(gl::DEPTH_TEST);
    gl::api.Disable(gl::CULL_FACE);
    gl::api.BlendFunc(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA);
    gl::api.ActiveTexture(gl::TEXTURE0);
    bound = UNKNOWN_BINDINGS;
    static Color white = WHITE;
    renderer::TextureSlot& slot = renderer::textures[renderer::WHITE_SLOT];
    slot = renderer::TextureSlot{true, 0, 0, 1, 1, &white, drawPlan::OPAQUE_ROWS(1), 0, false};
    renderer::uploadSlot(slot);
    sky.count = 0;
    for (int i = 0; i < renderer::SLOT_COUNT; ++i) {
        renderer::TextureSlot& t = renderer::textures[i];
        if (i != renderer::WHITE_SLOT && t.used && t.pixels != nullptr) renderer::uploadSlot(t);
    }
    return true;
}

// Draws go into the target of this size (framebuffer 0: the window).
void bindTarget(gl::Uint framebuffer, int width, int height)
{
    if (bound.framebuffer == int(framebuffer) && targetWidth == width && targetHeight == height) return;
    gl::api.BindFramebuffer(gl::FRAMEBUFFER, framebuffer);
    gl::api.Viewport(0, 0, width, height);
    bound.framebuffer = int(framebuffer);
    targetWidth = width;
    targetHeight = height;
}

void bindFrameTarget()
{
    if (scaled)
        bindTarget(renderer::textures[renderer::PICTURE_SLOT].framebuffer, pictureWidth, pictureHeight);
    else
        bindTarget(0, pictureWidth, pictureHeight);
}

void setBlend(bool on)
{
    if (bound.blend == int(on)) return;
    if (on)
        gl::api.Enable(gl::BLEND);
    else
        gl::api.Disable(gl::BLEND);
    bound.blend = on;
}

// Rows [top, bottom) of a target height rows high, counted down from its top edge.
void setScissor(int top, int bottom, int width, int height)
{
    if (top == drawPlan::WHOLE_TOP) {
        if (bound.scissor != 0) gl::api.Disable(gl::SCISSOR_TEST);
        bound.scissor = 0;
        return;
    }
    if (bound.scissor != 1) gl::api.Enable(gl::SCISSOR_TEST);
    bound.scissor = 1;
    gl::api.Scissor(0, height - bottom, width, bottom - top);
}

void bindTexture(int program, int slot)
{
    const renderer::TextureSlot& t = renderer::textures[slot];
    Program& p = programs[program];
    if (bound.program != program) {
        gl::api.UseProgram(p.id);
        bound.program = program;
    }
    if (p.screenWidth != targetWidth || p.screenHeight != targetHeight) {
        gl::api.Uniform2f(p.screen, float(targetWidth), float(targetHeight));
        p.screenWidth = targetWidth;
        p.screenHeight = targetHeight;
    }
    if (bound.texture != slot) {
        gl::api.BindTexture(gl::TEXTURE_2D, t.texture);
        bound.texture = slot;
    }
    if (p.pictureWidth != t.width || p.pictureHeight != t.height) {
        gl::api.Uniform2f(p.pictureSize, float(t.width), float(t.height));
        p.pictureWidth = t.width;
        p.pictureHeight = t.height;
    }
}

void putVertex(Vertex* out, const drawPlan::Corner& c)
{
    *out = Vertex{c.x, c.y, c.u, c.v, c.colour.r, c.colour.g, c.colour.b, c.colour.a};
}

void emptyQueue()
{
    queued = 0;
    unplannedDraws = 0;
    unplannedPixels = 0;
}

bool planned() { return shortcuts != 0; }

// Quads [first, first + count) of the vertex buffer. Given the vertices' range, desktop GL need
// not read the indices to find it, as it must for a plain glDrawElements.
void drawQuads(int first, int count)
{
    const auto* base = static_cast<const char*>(nullptr);
    const void* indices = base + std::size_t(first) * 6 * sizeof(unsigned short);
    if (dialect == renderer::DIALECT_DESKTOP_GL && gl::api.DrawRangeElements != nullptr) {
        gl::api.DrawRangeElements(gl::TRIANGLES, gl::Uint(first * 4), gl::Uint((first + count) * 4 - 1), count * 6,
                                  gl::UNSIGNED_SHORT, indices);
    } else {
        gl::api.DrawElements(gl::TRIANGLES, count * 6, gl::UNSIGNED_SHORT, indices);
    }
}

// Draws [0, count) over vertices[0, quadCount * 4), into the target bound.
void issueDraws(const drawPlan::Draw* draws, int count, int quadCount, int width, int height)
{
    // Into the buffer made once at its full size: a store of a new size each time would have the
    // driver allocate and free it every frame.
    if (quadCount > 0) {
        gl::api.BufferSubData(gl::ARRAY_BUFFER, 0, gl::Sizeiptr(quadCount) * 4 * gl::Sizeiptr(sizeof(Vertex)),
                              vertices);
    }
    for (int d = 0; d < count; ++d) {
        const drawPlan::Draw& draw = draws[d];
        if (draw.clear) {
            const Color c = draw.clearColour;
            setScissor(drawPlan::WHOLE_TOP, drawPlan::WHOLE_BOTTOM, width, height);
            gl::api.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
            gl::api.Clear(gl::COLOR_BUFFER_BIT);
            continue;
        }
        setBlend(draw.blend);
        setScissor(draw.scissorTop, draw.scissorBottom, width, height);
        bindTexture(draw.wraps ? WRAPPING_PROGRAM : PLAIN_PROGRAM, draw.texture);
        drawQuads(draw.first, draw.count);
    }
}

// What a plan says, into the target bound.
void issuePlan(const drawPlan::Plan& p, const Quad* quads, int width, int height)
{
    for (int k = 0; k < p.orderCount; ++k) {
        const Quad& q = quads[p.order[k]];
        for (int i = 0; i < 4; ++i) putVertex(&vertices[k * 4 + i], q.corners[i]);
    }
    issueDraws(p.draws, p.drawCount, p.orderCount, width, height);
    counting.pixelsFilled += p.pixels;
}

// A clear leaves its vertices unwritten: its draw does not read them.
void queueUnplanned(const Quad& quad)
{
    if (!quad.clear) {
        for (int i = 0; i < 4; ++i) putVertex(&vertices[queued * 4 + i], quad.corners[i]);
    }
    drawPlan::addUnplanned(quad, queued, unplanned, &unplannedDraws);
    if (countPixels) unplannedPixels += drawPlan::wholePixels(quad, pictureWidth, pictureHeight);
    ++queued;
}

// A quad copying a whole target (drawn upside down by GL) onto x, y, width, height, unblended.
Quad copyOf(int slot, float x, float y, float width, float height)
{
    const renderer::TextureSlot& t = renderer::textures[slot];
    const float w = float(t.width);
    const float h = float(t.height);
    Quad q{};
    const Color opaque = WHITE;
    q.corners[0] = drawPlan::Corner{x, y, 0.0f, h, opaque};
    q.corners[1] = drawPlan::Corner{x + width, y, w, h, opaque};
    q.corners[2] = drawPlan::Corner{x + width, y + height, w, 0.0f, opaque};
    q.corners[3] = drawPlan::Corner{x, y + height, 0.0f, 0.0f, opaque};
    q.texture = slot;
    q.rows = drawPlan::OPAQUE_ROWS(t.height);
    q.copy = true;
    return q;
}

// The sky: when the frame opens as the kept picture shows, one copy stands for the opening.
int replaceOpening()
{
    bool redraw = false;
    const int replaced = drawPlan::useKeptSky(sky, queue, queued, pictureWidth, pictureHeight, &redraw);
    counting.skyQuads = replaced;
    if (replaced == 0) return 0;
    if (redraw) {
        if (!renderer::makeTarget(renderer::SKY_SLOT, pictureWidth, pictureHeight)) {
            sky.count = 0;
            counting.skyQuads = 0;
            return 0;
        }
        bindTarget(renderer::textures[renderer::SKY_SLOT].framebuffer, pictureWidth, pictureHeight);
        drawPlan::planQuads(sky.quads, sky.count, pictureWidth, pictureHeight, 0, &skyPlan);
        issuePlan(skyPlan, sky.quads, pictureWidth, pictureHeight);
        bindFrameTarget();
        counting.skyRedrawn = true;
    }
    queue[replaced - 1] = copyOf(renderer::SKY_SLOT, 0.0f, 0.0f, float(pictureWidth), float(pictureHeight));
    return replaced - 1;
}

void readPicture(void* rgba)
{
    gl::api.PixelStorei(gl::PACK_ALIGNMENT, 1);
    gl::api.ReadPixels(0, 0, pictureWidth, pictureHeight, gl::RGBA, gl::UNSIGNED_BYTE, rgba);
    // GL's rows run bottom up.
    auto* rows = static_cast<unsigned char*>(rgba);
    const std::size_t stride = std::size_t(pictureWidth) * 4;
    unsigned char line[4 * 4096];
    for (int y = 0; y < pictureHeight / 2 && stride <= sizeof line; ++y) {
        unsigned char* a = rows + std::size_t(y) * stride;
        unsigned char* b = rows + std::size_t(pictureHeight - 1 - y) * stride;
        std::memcpy(line, a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, line, stride);
    }
}

// The picture target to the window, fitted and letterboxed in black.
void showScaledPicture()
{
    const pictureFit::Placement at = pictureFit::pictureInWindow(window, pictureWidth, pictureHeight);
    const int drawableWidth = window.drawableWidth;
    const int drawableHeight = window.drawableHeight;
    bindTarget(0, drawableWidth, drawableHeight);
    Quad frame[2];
    frame[0] = Quad{};
    frame[0].clear = true;
    frame[0].texture = -1;
    frame[0].corners[0].colour = BLACK;
    frame[1] = copyOf(renderer::PICTURE_SLOT, float(at.x), float(at.y), float(at.width), float(at.height));
    drawPlan::planQuads(frame, 2, drawableWidth, drawableHeight, 0, &skyPlan);
    issuePlan(skyPlan, frame, drawableWidth, drawableHeight);
}

}  // namespace

namespace renderer {

bool running = false;
bool gpuLost = false;
unsigned framesEnded = 0;

double clockMs() { return glClock != nullptr ? glClock() : 0.0; }

void addGlMilliseconds(double ms) { counting.glMilliseconds += ms; }

void forgetBoundTexture() { bound.texture = -1; }

void forgetBoundFramebuffer() { bound.framebuffer = -1; }

void queueQuad(const Quad& quad)
{
    if (queued == drawPlan::MAX_QUADS) flushQueue();
    if (planned())
        queue[queued++] = quad;
    else
        queueUnplanned(quad);
}

bool queueUses(int slot)
{
    if (!planned()) {
        for (int d = 0; d < unplannedDraws; ++d) {
            if (unplanned[d].texture == slot) return true;
        }
        return false;
    }
    for (int i = 0; i < queued; ++i) {
        if (queue[i].texture == slot) return true;
    }
    return false;
}

void flushQueue()
{
    if (!running || gpuLost) {
        emptyQueue();
        frameOpening = false;
        return;
    }
    const double start = clockMs();
    if (planned()) {
        const int first = (shortcuts & drawPlan::SHORTCUT_KEPT_SKY) && frameOpening ? replaceOpening() : 0;
        drawPlan::planQuads(queue + first, queued - first, pictureWidth, pictureHeight, shortcuts, &plan);
        issuePlan(plan, queue + first, pictureWidth, pictureHeight);
    } else {
        issueDraws(unplanned, unplannedDraws, queued, pictureWidth, pictureHeight);
        counting.pixelsFilled += unplannedPixels;
    }
    frameOpening = false;
    emptyQueue();
    addGlMilliseconds(clockMs() - start);
}

bool startRenderer(Dialect chosen, int width, int height)
{
    dialect = chosen;
    pictureWidth = width;
    pictureHeight = height;
    window = pictureFit::WindowSize{width, height, width, height};
    emptyQueue();
    sky = drawPlan::KeptSky{};
    gpuLost = false;
    running = makeGpuState();
    if (running) bindTarget(0, width, height);
    return running;
}

void stopRenderer()
{
    if (!running) return;
    emptyQueue();
    textures[WHITE_SLOT].pixels = nullptr;  // static, not the renderer's to free
    if (gpuLost) forgetGpuTextures();       // the GL names died with the context
    releaseTextures();
    if (!gpuLost) {
        gl::api.DeleteBuffers(1, &vertexBuffer);
        gl::api.DeleteBuffers(1, &indexBuffer);
        for (Program& p : programs) gl::api.DeleteProgram(p.id);
    }
    for (Program& p : programs) p = Program{};
    vertexBuffer = indexBuffer = 0;
    running = gpuLost = false;
}

bool rendererReady() { return running; }

void loseGpuState()
{
    emptyQueue();
    gpuLost = true;
}

bool rebuildGpuState()
{
    if (!running) return false;
    emptyQueue();
    gpuLost = false;
    forgetGpuTextures();
    running = makeGpuState();
    if (running) bindTarget(0, window.drawableWidth, window.drawableHeight);
    return running;
}

void setClock(double (*nowMs)()) { glClock = nowMs; }

void beginFrame(const pictureFit::WindowSize& size)
{
    resetCamera();
    counting = FrameStats{};
    drawsAtFrameStart = gl::drawsIssued();
    frameOpening = true;
    if (!running || gpuLost) return;
    window = size;
    scaled = !pictureFit::drawnDirectly(window, pictureWidth, pictureHeight) &&
             makeTarget(PICTURE_SLOT, pictureWidth, pictureHeight);
    bindFrameTarget();
}

void endFrame()
{
    if (!running || gpuLost) {
        emptyQueue();
        capturePixels = nullptr;
        return;
    }
    flushQueue();
    const double start = clockMs();
    if (capturePixels != nullptr) readPicture(capturePixels);
    capturePixels = nullptr;
    if (scaled) showScaledPicture();
    catchUpKeptPixels(false);
    addGlMilliseconds(clockMs() - start);
    counting.glDraws = gl::drawsIssued() - drawsAtFrameStart;
    ++framesEnded;
}

void finishFrameStats(double spinMs)
{
    presented = counting;
    presented.spinMs = spinMs;
}

bool rowsWanted() { return (shortcuts & (drawPlan::SHORTCUT_CLEAR_ROWS | drawPlan::SHORTCUT_COVERED_ROWS)) != 0; }

// Updates made while the rows were not wanted left the profiles behind the pixels.
void setShortcuts(unsigned on)
{
    if (queued > 0) flushQueue();  // queued the other way
    const bool wereWanted = rowsWanted();
    shortcuts = on;
    if (rowsWanted() && !wereWanted) profileAllTextures();
}

void setPixelCount(bool on) { countPixels = on; }

void captureNextFrame(void* rgbaPixels) { capturePixels = rgbaPixels; }

void redrawKeptSky() { sky.count = 0; }

}  // namespace renderer

FrameStats frameStats::lastFrame() { return presented; }
