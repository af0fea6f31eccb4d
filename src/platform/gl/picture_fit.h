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

}  // namespace pictureFit
