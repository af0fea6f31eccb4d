// What the last frame cost the window, for benchmarks and tests: how many pixels the rasteriser
// filled (textured or flat-coloured, cut to the window), in how many batches the frame went to the
// renderer, how many of the frame's opening rectangles a kept picture stood for, and how long the
// frame wait spun instead of sleeping. The SDL backend counts; the
// headless backend draws and waits for nothing and reports zeros.
#pragma once

struct FrameStats {
    long long texturedPixels;
    int batches;
    int backdropQuads;   // opening quads drawn by copying the kept picture instead
    bool backdropDrawn;  // the kept picture was drawn anew this frame
    double spinMs;
};

namespace frameStats {

// The figures of the frame the last EndDrawing presented and waited for.
FrameStats lastFrame();

}  // namespace frameStats
