// Colours more than one layer paints with: the enemies' orange is the title bars' and panels'.
#pragma once

#include "platform/platform.h"

constexpr Color ORANGE{255, 161, 0, 255};
constexpr Color YELLOW{253, 249, 0, 255};
