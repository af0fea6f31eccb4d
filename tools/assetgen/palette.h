// The game's one palette: night purples, pumpkin oranges, candle yellows, bone wood and warm sand.
// Every picture takes its colours from here, so the set reads as one world.
#pragma once

#include "art.h"

// Defines fixed colours as compile-time constants, grouped in short ramps of related tones so that
// drawing code can shade by stepping from one name to the next. The pickup maps bind single
// characters to these names, while the ship code picks them by height, distance or noise.
// Constants declared constexpr at namespace scope have internal linkage, so several source files
// can include them without a link clash.
constexpr Color INK = rgb(30, 16, 40);  // outlines and the darkest shadows

constexpr Color NIGHT_DEEP = rgb(34, 18, 50);
constexpr Color NIGHT = rgb(52, 30, 74);
constexpr Color NIGHT_LIGHT = rgb(80, 48, 110);
constexpr Color PLUM = rgb(124, 66, 164);
constexpr Color LILAC = rgb(178, 126, 214);

constexpr Color PUMPKIN_DEEP = rgb(146, 50, 22);
constexpr Color PUMPKIN_DARK = rgb(204, 88, 22);
constexpr Color PUMPKIN = rgb(244, 132, 30);
constexpr Color PUMPKIN_LIGHT = rgb(255, 184, 70);
constexpr Color CANDLE = rgb(255, 224, 86);
constexpr Color CANDLE_HOT = rgb(255, 250, 204);
constexpr Color STEM = rgb(104, 146, 48);
constexpr Color STEM_DARK = rgb(58, 92, 36);

// The bone ramp runs from light to dark, with red falling 250, 228, 198, 156, 110. The hull
// strakes and plank edges rely on that order for their shading, so a new value should stay between
// its neighbours.
constexpr Color BONE_LIGHT = rgb(250, 242, 222);
constexpr Color BONE = rgb(228, 212, 180);
constexpr Color BONE_MID = rgb(198, 176, 142);
constexpr Color BONE_DARK = rgb(156, 132, 104);
constexpr Color BONE_DEEP = rgb(110, 88, 74);
constexpr Color SOOT = rgb(70, 50, 50);
constexpr Color EMBER = rgb(255, 120, 40);

constexpr Color BLOOD_LIGHT = rgb(236, 74, 78);
constexpr Color BLOOD = rgb(192, 28, 48);
constexpr Color BLOOD_DARK = rgb(118, 16, 40);

constexpr Color CANDY_PINK_LIGHT = rgb(255, 176, 216);
constexpr Color CANDY_PINK = rgb(244, 88, 164);
constexpr Color CANDY_PINK_DARK = rgb(184, 44, 120);
constexpr Color MINT = rgb(120, 228, 200);

constexpr Color VAMPIRE_SKIN = rgb(226, 222, 240);
constexpr Color VAMPIRE_SHADE = rgb(172, 162, 204);
constexpr Color GHOUL_SKIN = rgb(170, 210, 120);
constexpr Color GHOUL_SHADE = rgb(112, 156, 84);
constexpr Color STEEL = rgb(216, 224, 232);
constexpr Color STEEL_DARK = rgb(130, 140, 160);
constexpr Color GOLD = rgb(250, 200, 70);

constexpr Color SAND_LIGHT = rgb(255, 228, 166);
constexpr Color SAND = rgb(240, 196, 122);
constexpr Color SAND_MID = rgb(224, 164, 96);
constexpr Color SAND_SHADE = rgb(192, 124, 86);
constexpr Color SAND_DEEP = rgb(150, 90, 88);

constexpr Color SMOKE_LIGHT = rgb(232, 230, 236);
constexpr Color SMOKE = rgb(196, 192, 204);
constexpr Color SMOKE_DARK = rgb(150, 144, 162);
