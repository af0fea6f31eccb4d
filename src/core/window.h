// The game's window: its size and title, and the centre line. Every program that opens the game's
// window (the game, the tests, the benchmarks) opens it with these.
#pragma once

constexpr int WINDOW_WIDTH = 1200;
constexpr int WINDOW_HEIGHT = 600;
constexpr const char* WINDOW_TITLE = "QX-415 - Driftfang";

// The window's vertical middle is also the world's centre line: the perspective spreads positions
// away from x = 600, the playfield is centred on it and centred texts are placed about it.
constexpr float CENTRE_LINE_X = static_cast<float>(WINDOW_WIDTH) / 2.0f;
