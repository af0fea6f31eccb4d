// Inside the web backend only: what its window, drawing and page hooks share.
#pragma once

namespace web {

// In draw.cpp. Sets up the shader, the batch buffers and the white picture rectangles are drawn
// with; false when WebGL refuses.
bool startDrawing(int width, int height);
// Sends the quads collected so far to WebGL; EndDrawing calls it before the frame is shown.
void flushDrawing();
// What the frame drawn since the last call cost in WebGL, for the page's frame figures.
struct FrameFigures {
    int drawCalls;
    double webglMilliseconds;
};
FrameFigures takeFrameFigures();
// Releases every texture still loaded and the drawing state, before the context goes.
void stopDrawing();

}  // namespace web
