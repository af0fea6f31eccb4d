// Inside the layer only: where a window opens. A window asked for at a size the screen cannot hold
// would open with parts of the picture off the screen and no way to move them into view, so it
// opens at the largest size of the same shape that fits. Plain arithmetic, kept apart from SDL so
// that it can be tested with made-up screens.
#pragma once

namespace windowfit {

struct Area {
    int x;
    int y;
    int width;
    int height;
};

// What the window manager adds around a window's inside (title bar, borders), in pixels.
struct Borders {
    int top;
    int left;
    int bottom;
    int right;
};

// The inside of a window asked for at width x height, placed in the middle of the screen's usable
// area with its borders around it: the size asked for when it fits, otherwise the largest size of
// the same shape (rounded down) that does. Never smaller than 1 x 1.
Area startArea(Area usable, Borders borders, int width, int height);

}  // namespace windowfit
