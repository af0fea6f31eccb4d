#include "platform/window_fit.h"

#include <algorithm>

namespace windowfit {

namespace {

// The largest width x height of the shape asked for inside room x roomHeight, in integers so
// that 2:1 gives exactly W x floor(W / 2), as the picture's own scaling does.
void fitShape(int room, int roomHeight, int& width, int& height)
{
    if (width <= room && height <= roomHeight) return;
    if (long(width) * roomHeight >= long(height) * room) {
        height = int(long(height) * room / width);
        width = room;
    } else {
        width = int(long(width) * roomHeight / height);
        height = roomHeight;
    }
}

}  // namespace

Area startArea(Area usable, Borders borders, int width, int height)
{
    const int room = std::max(1, usable.width - borders.left - borders.right);
    const int roomHeight = std::max(1, usable.height - borders.top - borders.bottom);
    width = std::max(1, width);
    height = std::max(1, height);
    fitShape(room, roomHeight, width, height);
    width = std::max(1, width);
    height = std::max(1, height);
    return Area{usable.x + borders.left + (room - width) / 2, usable.y + borders.top + (roomHeight - height) / 2, width,
                height};
}

}  // namespace windowfit
