// Inside the renderer only: what its texture, drawing and frame files share.
#pragma once

#include "platform/gl/draw_plan.h"
#include "platform/gl/gl_api.h"
#include "platform/platform.h"

namespace renderer {

constexpr int MAX_TEXTURES = 1024;              // the game's: texture id = slot + 1
constexpr int WHITE_SLOT = MAX_TEXTURES;        // what rectangles are drawn with
constexpr int SKY_SLOT = MAX_TEXTURES + 1;      // the kept sky
constexpr int PICTURE_SLOT = MAX_TEXTURES + 2;  // the picture, when it is scaled to the window
constexpr int SLOT_COUNT = MAX_TEXTURES + 3;

// pixels: the latest RGBA8 pixels, kept so that the GPU state can be rebuilt (nullptr for the
// targets, whose pixels are drawn); framebuffer: nonzero for a target. A texture updated frame
// after frame is not copied each time: its kept pixels fall behind GL's (keptBehind) until the
// first frame without an update reads them back. updatedIn: 1 + the frames ended before the latest
// update, 0 for none.
struct TextureSlot {
    bool used;
    gl::Uint texture;
    gl::Uint framebuffer;
    int width;
    int height;
    Color* pixels;
    drawPlan::RowProfile rows;
    unsigned updatedIn;
    bool keptBehind;
};

// ---- textures.cpp ----
extern TextureSlot textures[SLOT_COUNT];
TextureSlot* findTexture(unsigned int id);
// The GL texture of a slot made from its pixels (or empty, for a target, with its framebuffer).
bool uploadSlot(TextureSlot& slot);
// A picture whose sides are powers of two repeats by GL_REPEAT, without the wrapping shader.
bool repeatsByItself(const TextureSlot& slot);
bool makeTarget(int slot, int width, int height);
void forgetGpuTextures();   // every GL name dropped, the CPU pixels kept
void releaseTextures();     // everything, GL names and CPU pixels
void profileAllTextures();  // every texture's rows from its pixels, when the plan wants them again
// The kept pixels that fell behind GL's caught up: of every texture not updated since the last frame
// ended, or of all.
void catchUpKeptPixels(bool all);

// ---- frame.cpp ----
extern bool running;
extern bool gpuLost;  // no GL call until the GPU state is rebuilt
extern unsigned framesEnded;
void queueQuad(const drawPlan::Quad& quad);
bool queueUses(int slot);
void flushQueue();  // everything queued goes to GL, planned
double clockMs();   // the backend's clock, 0 without one
// Whether the plan reads the textures' row profiles: when it does not, an update skips them.
bool rowsWanted();
void addGlMilliseconds(double ms);
// The texture files bind textures and framebuffers of their own: the next draw binds its own again.
void forgetBoundTexture();
void forgetBoundFramebuffer();

// ---- draw.cpp ----
void resetCamera();
extern bool plainShader;

}  // namespace renderer
