// Inside the SDL backend only: what its window, drawing and sound files share.
#pragma once

#include <SDL.h>

#include "platform/pacing.h"

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;
extern SDL_Renderer* renderer;

// In window.cpp: how the frames are paced, chosen when the window opens or the target rate changes.
PacingMode currentPacingMode();

// In draw.cpp: releases every texture still loaded, before the renderer goes.
void destroyAllTextures();

// ---- frame_queue.cpp: the frame's quads, from the draw calls to SDL_RenderGeometry ----

// Which rows of a texture are fully clear ([0, clearTop) and [clearBottom, height)) and the
// longest run of fully opaque ones [opaqueFrom, opaqueTo). Flat-coloured quads have height 0.
struct RowProfile {
    int height;
    int clearTop;
    int opaqueFrom;
    int opaqueTo;
    int clearBottom;
};

// Corners top-left, top-right, bottom-right, bottom-left, in window pixels; texture nullptr: flat.
void queueQuad(SDL_Texture* texture, const RowProfile& rows, const SDL_Vertex* corners);
void queueClear(SDL_Color colour);
bool queueUses(SDL_Texture* texture);
// Hands everything queued to the renderer, leaving out what certainly changes nothing.
void flushQueue();
void discardQueue();  // the renderer is going away
void startFrameStats();
void finishFrame();  // before the present: hands the queue over, then any capture
void finishFrameStats(double spinMs);

// Test hooks for pictures compared with and without the shortcuts. Off, every quad goes to the
// renderer on its own and whole, as it is drawn.
void setDrawShortcuts(bool on);
// The next frame's pixels, read back before the present: width x height RGBA8.
void captureNextFrame(void* rgbaPixels);

// In connections.cpp: a broken pipe fails the write instead of killing the process, and a lost
// display ends the process at once with one line, before anything else touches the connection.
void ignoreBrokenPipes();
void exitOnLostDisplay();

// In frame_report.cpp: on request, a line on the frame rate every so many frames presented.
void startFrameReport();
void countFrame();

}  // namespace sdl
