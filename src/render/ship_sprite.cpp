#include "render/ship_sprite.h"

Image shipCanvas{};

void blitImageRect(const Image&, Image&, int, int, int, int, int, int) {}
void composeShipSprite(int) {}
