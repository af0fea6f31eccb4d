// The line over a paused game's picture.
#pragma once

constexpr const char* PAUSE_TEXT = "PAUSED";

// A dark band across the window with "PAUSED" on it in the bubble font, so that it
// reads over the white sky, the desert, the title's sparkles and the panels alike.
void drawPauseLine();
