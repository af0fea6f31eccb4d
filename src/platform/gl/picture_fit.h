// Inside the layer only: where the game's picture lies in a window, screen or page of W x H
// physical pixels. By a whole multiple when that fills the area well (the pixels stay crisp),
// otherwise the largest picture of the same shape that fits; centred, the rest left black.
#pragma once

namespace pictureFit {

struct Placement {
    int x, y;
    int width, height;
};

// A whole multiple k is taken when k / s >= this, s being the largest real scale that fits.
constexpr double WHOLE_MULTIPLE_SHARE = 0.9;

// pictureWidth x pictureHeight must have the shape 2:1 (the game's 1200 x 600) for the fitted
// case, which works in integers; areas of no size give an empty placement.
Placement fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// A window as the system reports it: its size in the desktop's units and its drawable in physical
// pixels, which a high-DPI display makes larger.
struct WindowSize {
    int logicalWidth, logicalHeight;
    int drawableWidth, drawableHeight;
};

// The picture in a window, in the drawable's physical pixels.
Placement pictureInWindow(const WindowSize& window, int pictureWidth, int pictureHeight);
// The picture is drawn straight into the window, unscaled, only when the drawable has its size.
bool drawnDirectly(const WindowSize& window, int pictureWidth, int pictureHeight);

}  // namespace pictureFit
