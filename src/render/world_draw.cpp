#include "render/world_draw.h"

Camera2D worldCamera{};
DrawListEntry drawList[MAX_ENTITIES];

void drawFrame() {}
void drawBackdrop() {}
void buildDrawList() {}
void sortDrawList(int, int) {}
void drawWorldEntities() {}
Vector2 projectEntity(int) { return Vector2{0, 0}; }
void drawEntitySprite(int) {}
