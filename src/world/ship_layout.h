// Where a ship's parts are painted in its 256 x 128 picture: the game assembles ships by these
// offsets, and assetgen draws the hull's oar ports where the oars sit.
#pragma once

constexpr int SHIP_PICTURE_WIDTH = 256;
constexpr int SHIP_PICTURE_HEIGHT = 128;

constexpr int OAR_FRAME_SIZE = 32;     // an oar's frame in its sheet, square
constexpr float OAR_OFFSET_X = 58.0f;  // the first oar; the others follow OAR_SPACING_X apart
constexpr float OAR_OFFSET_Y = 99.0f;
constexpr float OAR_SPACING_X = 24.0f;
constexpr float CAPTAIN_OFFSET_X = 170.0f;
constexpr float CAPTAIN_OFFSET_Y = 58.0f;
constexpr float CAPE_OFFSET_X = 160.0f;
constexpr float CAPE_OFFSET_Y = 55.0f;
