// Inside the SDL backend only: what its window, drawing and sound files share.
#pragma once

#include <SDL.h>

#include <climits>

#include "platform/frame_stats.h"
#include "platform/pacing.h"

namespace sdl {

// Written by window.cpp: null until InitWindow succeeds and after CloseWindow.
extern SDL_Window* window;
extern SDL_Renderer* renderer;

// Written by window_mode.cpp: what the game asked for before the window opened (SetConfigFlags,
// SetWindowSize; a size of 0 means the picture's own).
extern unsigned int configFlags;
extern int requestedWidth;
extern int requestedHeight;

// Also in window_mode.cpp, for InitWindow: the window's SDL flags from the config flags; where it
// opens (the size asked for, fitted to the screen's usable area); and, polled after each frame's
// events until the window manager's borders are known, fitted again with them.
Uint32 windowFlags();
SDL_Rect startRect(int pictureWidth, int pictureHeight);
void startFitting(const SDL_Rect& opened);
void fitToBorders();

// In gamepads.cpp: the game controllers, read once a frame after the window's events.
void startPads();                         // when the window opens
void stopPads();                          // when it closes
void onPadEvent(const SDL_Event& event);  // a controller plugged in or pulled out
void readPads();
bool padHolds(int key);  // a raylib key code, held by a pad since the last readPads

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

constexpr int WHOLE_TOP = INT_MIN;  // keepTop of a quad drawn whole, without a clip
constexpr int WHOLE_BOTTOM = INT_MAX;

// A quad as the frame queue holds it until the frame is handed over.
struct QueuedQuad {
    SDL_Vertex corners[4];  // top-left, top-right, bottom-right, bottom-left before any turn
    SDL_Texture* texture;   // nullptr: flat colour
    RowProfile rows;
    bool clear;   // a ClearBackground, colour in corners[0]
    int keepTop;  // rows drawn; keepTop >= keepBottom: left out entirely
    int keepBottom;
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

// ---- batches.cpp: the quads kept, to SDL_RenderGeometry in as few calls as the picture allows ----

void openBatches(int width, int height, FrameStats* counting);  // before a hand-over
void batchQuad(const QueuedQuad& q);
void batchClear(SDL_Color colour);
void closeBatches();  // everything held goes to the renderer, and the clip is lifted

// ---- backdrop_cache.cpp: a frame's opening flat rectangles, kept drawn from frame to frame ----

// A frame that opens by covering the window with flat, whole-pixel rectangles (the sky) draws the
// same ones frame after frame. Once two frames in a row open alike, their shared opening is drawn
// into a texture of its own and each frame that opens the same way starts by copying it instead.
// Returns how many leading quads of the queue `copy` now stands for (0: draw them as they are);
// `filled` gets the pixels and batches a new picture cost.
int reuseBackdrop(const QueuedQuad* queue, int count, int width, int height, QueuedQuad* copy, FrameStats* filled);
void prepareBackdrop(int width, int height);  // when the window opens, so no frame has to make it
void forgetBackdrop();                        // the renderer is going away
// Test hook: the next frame that opens as the last one did draws its kept picture anew.
void redrawBackdrop();

// In standard_streams.cpp: descriptors 0, 1 and 2 opened on /dev/null where they are closed; run
// before main, and again by InitWindow, whose call keeps the file in every program that opens a window.
void keepStandardStreamsOpen();

// In connections.cpp (windows/desktop.cpp on Windows): what the system around the window needs.
// Before SDL starts: a broken pipe fails the write instead of killing the process (on Windows: the
// data beside the program, a fine sleep timer, OpenGL drawing).
void prepareDesktop();
// Once the window is open: a lost display ends the process at once with one line, before anything
// else touches the connection (nothing to watch on Windows).
void exitOnLostDisplay();
// The video drivers SDL may try (nullptr: its own choice), or "" when no display is named.
const char* desktopDrivers();

// In frame_report.cpp: on request, a line on the frame rate every so many frames presented.
void startFrameReport();
void countFrame();

}  // namespace sdl
