// The game's icon, drawn from the lit jack-o'-lantern of the heavy shot: the window's icon
// (gfx/icon.png) and the desktop's icons at the usual sizes.
#pragma once

#include "art.h"

constexpr int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};
constexpr int WINDOW_ICON_SIZE = 64;

Image makeIcon(int size);
Image makeWindowIcon();

// Writes folder/NxN/apps/driftfang.png for every size, as the hicolor icon theme lays them out.
bool writeIcons(const char* folder);
