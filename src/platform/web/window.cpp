// The browser window: a WebGL context on the page's canvas (the drawing is the renderer's, gl/), the keyboard from the canvas's key
// events, and frames paced by the browser's animation frames. The game's main loop never returns,
// so EndDrawing hands control back to the browser (the build's ASYNCIFY lets the call stack sleep)
// until the fixed-step clock says the next game frame is due: 60 a second at any display rate.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/frame_stats.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/platform.h"
#include "platform/web/frame_clock.h"
#include "platform/web/web_backend.h"

namespace {

constexpr const char* CANVAS = "#canvas";

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
int exitKey = KEY_ESCAPE;
bool closeRequested = false;

web::FrameClock frameClock{};
int framesOwed = 0;
double frameStarted = 0.0;  // performance.now() when the game got control back for a frame
int canvasWidth = 0;
int canvasHeight = 0;

// The exit key closes the window and, as in raylib 3.5, never shows up as held. A key the game
// knows is kept from the page, so arrows and Space do not scroll it.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*)
{
    const int key = web::keyFromEvent(event->key, event->code);
    if (key == KEY_NULL) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key == exitKey) {
        if (down && !event->repeat) closeRequested = true;
        return EM_TRUE;
    }
    web::holdKeyboardKey(key, down);
    return EM_TRUE;
}

// Keys released while the page has no focus never reach the canvas: a ship would sail on by itself.
EM_BOOL onFocusLost(int, const EmscriptenFocusEvent*, void*)
{
    web::releaseAllKeys();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    web::releaseAllKeys();
    if (event->hidden) web::restartFrameClock(&frameClock);
    return EM_FALSE;
}

// A browser may take the WebGL context away (a GPU reset, a phone short of memory). Preventing the
// event's default asks for it back; meanwhile the game plays on undrawn, and when it comes back
// everything the renderer had on the GPU is made anew. The page tells the player if it never does.
EM_BOOL onContextLost(int, const void*, void*)
{
    renderer::loseGpuState();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*)
{
    if (!renderer::rebuildGpuState()) backend::warn("the picture came back, but it cannot be drawn again");
    return EM_TRUE;
}

void listenToPage()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(CANVAS, nullptr, EM_TRUE, onKey);
    emscripten_set_blur_callback(CANVAS, nullptr, EM_TRUE, onFocusLost);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocusLost);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_TRUE, onContextRestored);
    web::listenForPads(true);
}

void stopListening()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    web::listenForPads(false);
}

// WebGL's functions are emscripten's own, linked in: the table is filled from them by name.
void* webGlFunction(const char* name)
{
#define DRIFTFANG_GL_FIND(result, function, parameters)                                                                \
    if (std::strcmp(name, "gl" #function) == 0) return reinterpret_cast<void*>(&gl##function);
    DRIFTFANG_GL_FUNCTIONS(DRIFTFANG_GL_FIND)
#undef DRIFTFANG_GL_FIND
    return nullptr;
}

double nowMs() { return emscripten_get_now(); }

bool openContext(int width, int height)
{
    emscripten_set_canvas_element_size(CANVAS, width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page behind must not show through the picture's alpha
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // edges as the desktop draws them
    attributes.majorVersion = 1;
    context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) return false;
    emscripten_webgl_make_context_current(context);
    const char* missing = nullptr;
    if (!gl::loadApi(webGlFunction, &missing)) return false;
    renderer::setClock(nowMs);
    // The plan's shortcuts and the plain shader save a software rasteriser's pixels; measured in
    // the page they cost more in planning and draws than they save, so the page draws every quad
    // whole, through the wrapping shader, and counts no pixels: it shows no such figure.
    renderer::setShortcuts(0);
    renderer::setPlainShader(false);
    renderer::setPixelCount(false);
    return renderer::startRenderer(renderer::DIALECT_GLES2, width, height);
}

}  // namespace

// In library.js.
extern "C" {
double waitForAnimationFrame();  // sleeps until the browser's next animation frame; its timestamp
void noteFrame(double cost, double now, int drawCalls, double webglCost);
void hideCanvasCursor();
}

void InitWindow(int width, int height, const char* title)
{
    if (context > 0) {
        backend::warn("InitWindow: the window is already open");
        return;
    }
    if (!openContext(width, height)) {
        backend::warn("cannot open window: this browser gives the page no WebGL");
        std::exit(1);
    }
    emscripten_set_window_title(title != nullptr && title[0] != '\0' ? title : " ");
    canvasWidth = width;
    canvasHeight = height;
    web::releaseAllKeys();
    listenToPage();
    exitKey = KEY_ESCAPE;
    closeRequested = false;
    frameClock = web::FrameClock{};
    framesOwed = 0;
    backend::seedRandomUnlessSeeded();
}

void CloseWindow()
{
    if (context <= 0) return;
    stopListening();
    renderer::stopRenderer();
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(context);
    context = 0;
}

bool IsWindowReady() { return context > 0; }

bool WindowShouldClose()
{
    if (context <= 0) return true;
    const bool shouldClose = closeRequested;
    closeRequested = false;
    return shouldClose;
}

void SetExitKey(int key) { exitKey = key; }

// The browser paces the frames to the display; the clock turns them into the game's 60 a second.
void SetTargetFPS(int) {}

void HideCursor() { hideCanvasCursor(); }

// A page has no window icon of its own to set: the browser shows the page's.
void SetWindowIcon(Image) {}

// The canvas keeps the picture's size; the page scales it to the browser window.
void BeginDrawing()
{
    renderer::beginFrame(pictureFit::WindowSize{canvasWidth, canvasHeight, canvasWidth, canvasHeight});
}

// The picture is shown when control goes back to the browser; keys arrive while it has it.
void EndDrawing()
{
    if (context <= 0) return;
    renderer::endFrame();
    renderer::finishFrameStats(0.0);
    const double drawn = emscripten_get_now();
    const FrameStats figures = frameStats::lastFrame();
    noteFrame(frameStarted > 0.0 ? drawn - frameStarted : -1.0, drawn, int(figures.glDraws), figures.glMilliseconds);
    while (framesOwed == 0) framesOwed = web::framesDue(&frameClock, waitForAnimationFrame());
    --framesOwed;
    frameStarted = emscripten_get_now();
    web::readInputs();
}
