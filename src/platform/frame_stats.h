// What the last frame cost the window, for benchmarks and tests: how many pixel centres the
// rasteriser filled (cut to the picture and the scissors), how many draws reached GL (counted where
// the GL table forwards them), how many of the frame's opening rectangles a copy of the kept sky
// stood for, the milliseconds spent in GL calls where the backend gives the renderer a clock, and
// how long the frame wait spun instead of sleeping. The headless backend draws and waits for
// nothing and reports zeros.
#pragma once

struct FrameStats {
    long long pixelsFilled;
    long long glDraws;
    int skyQuads;     // opening quads drawn by copying the kept sky instead
    bool skyRedrawn;  // the kept sky was drawn anew this frame
    double glMilliseconds;
    double spinMs;
};

namespace frameStats {

// The figures of the frame the last EndDrawing presented and waited for.
FrameStats lastFrame();

}  // namespace frameStats
