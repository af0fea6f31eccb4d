// The frame: sky, desert layers, every live entity back to front in perspective, then the screen's
// panel and the HUD.
#pragma once

#include "platform/platform.h"
#include "world/entity.h"

struct DrawListEntry {
    int depthKey;     // -posZ truncated toward zero; -1 when empty
    int entityIndex;  // -1 when empty
};

constexpr Color SKY_BLUE{25, 113, 180, 255};
constexpr float DEPTH_FADE_START = 0.36f;

extern Camera2D worldCamera;
extern DrawListEntry drawList[MAX_ENTITIES];

// The new game's camera: no rotation, no zoom (the drawing sets its offset and target each frame).
void resetCamera();

void drawFrame();
void drawBackdrop();
void buildDrawList();
void sortDrawList(int lo, int hi);
void drawWorldEntities();
Vector2 projectEntity(int index);  // writes depthScale; top-left of the unrotated sprite
void drawEntitySprite(int index);
