/*
 * Fits a picture into an area with one scale for both axes; the window functions read only the
 * drawable size, never the logical one.
 */
#include "platform/gl/picture_fit.h"

#include <cmath>

pictureFit::Placement pictureFit::fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return Placement{0, 0, 0, 0};
    const double across = double(areaWidth) / double(pictureWidth);
    const double down = double(areaHeight) / double(pictureHeight);
    const double scale = across < down ? across : down;
    const double whole = std::floor(scale);
    int width = 0;
    int height = 0;
    // A 2560 x 1440 area and a 1200 x 600 picture give scale 2.133; 2 / 2.133 is 0.94, so 2400 x
    // 1200 is taken.
    if (scale >= 1.0 && whole / scale >= WHOLE_MULTIPLE_SHARE) {
        width = int(whole) * pictureWidth;
        height = int(whole) * pictureHeight;
    } else if ((long long)areaWidth * pictureHeight <= (long long)areaHeight * pictureWidth) {
        width = areaWidth;
        // Multiplying first, in 64 bits, keeps the product from overflowing and rounds only once,
        // downwards: 1920 x 1080 gives 1920 x 960.
        height = int((long long)areaWidth * pictureHeight / pictureWidth);
    } else {
        width = int((long long)areaHeight * pictureWidth / pictureHeight);
        height = areaHeight;
    }
    // An odd leftover pixel goes after the picture, not before it.
    return Placement{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

pictureFit::Placement pictureFit::pictureInWindow(const WindowSize& window, int pictureWidth, int pictureHeight)
{
    return fitPicture(window.drawableWidth, window.drawableHeight, pictureWidth, pictureHeight);
}

bool pictureFit::drawnDirectly(const WindowSize& window, int pictureWidth, int pictureHeight)
{
    return window.drawableWidth == pictureWidth && window.drawableHeight == pictureHeight;
}
