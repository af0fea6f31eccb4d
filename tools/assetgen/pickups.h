// Shots, candy and the HUD icons.
#pragma once

#include "art.h"

Image makePumpkin();     // light shot
Image makePumpkinAlt();  // heavy shot, a lit jack-o'-lantern
Image makeCandy();
Image makeCandyIcon();
Image makeSkullIcon();
Image makePumpkinIcon();
