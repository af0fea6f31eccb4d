// Inside the layer only: the one renderer every window draws through. A backend opens its window
// and a GL context, fills the GL table (gl_api.h), then hands the renderer each frame's drawable
// size; the renderer implements the platform.h texture and drawing calls. The game draws a picture
// of the size given to startRenderer; a drawable of exactly that size is drawn into directly,
// any other gets the picture scaled to it (pictureFit), letterboxed in black.
#pragma once

#include "platform/frame_stats.h"
#include "platform/gl/draw_plan.h"
#include "platform/gl/picture_fit.h"

namespace renderer {

enum Dialect {
    DIALECT_DESKTOP_GL,  // OpenGL 2.1, GLSL 1.20
    DIALECT_GLES2,       // OpenGL ES 2.0 and WebGL 1, GLSL ES 1.00
};

// Shaders, buffers and the white picture rectangles are drawn with; false, after one warning,
// when GL refuses.
bool startRenderer(Dialect dialect, int pictureWidth, int pictureHeight);
// Releases every texture and the rest of the GPU state, before the context goes.
void stopRenderer();
bool rendererReady();

// BeginDrawing: the frame goes to a window of this size.
void beginFrame(const pictureFit::WindowSize& window);
// EndDrawing, before the present: everything drawn goes to GL, then the picture to the window.
void endFrame();

// The context is gone (a browser took it away): until rebuildGpuState no GL call is made. Frames
// are not drawn; textures loaded or updated meanwhile keep their pixels on the CPU only.
void loseGpuState();
// Makes every texture, buffer and shader anew from what the renderer keeps on the CPU (each
// texture's latest pixels), for a context that was lost and is back. The old names are forgotten,
// not deleted: they died with the old context.
bool rebuildGpuState();

// The backend's clock in milliseconds, for the time spent in GL calls (FrameStats); none: 0.
void setClock(double (*nowMs)());
// After the frame wait: the frame's figures become frameStats::lastFrame().
void finishFrameStats(double spinMs);

// Quads inside their texture are drawn by a shader without the texel wrap (on by default): cheaper
// per pixel on a software rasteriser, while a browser pays more for the extra draws it makes.
void setPlainShader(bool on);

// Test and benchmark hooks. The shortcuts in force (drawPlan::Shortcut bits; all by default).
void setShortcuts(unsigned shortcuts);
// Whether frames drawn with every shortcut off count the pixels they fill (FrameStats; on by
// default). Without a plan the count is work of its own, as much again as queuing a quad.
void setPixelCount(bool on);
// The next frame's picture, read back before it is shown: pictureWidth x pictureHeight RGBA8.
void captureNextFrame(void* rgbaPixels);
// The next frame that opens as the last one did draws its kept sky anew.
void redrawKeptSky();

}  // namespace renderer
