#include "render/hud.h"

void drawHud() {}
