#include "render/panels.h"

float sparkleSpin[4] = {0, 0, 0, 0};

void drawTitleBanner() {}
void drawTitleArt() {}
void drawPanelBackground() {}
void drawInstructionsPanel() {}
void drawGameOverPanel() {}
void drawCentredText(const char*, float, float, Color) {}
