// The two desert layers (256 x 64, seamless across) and the panel pattern (64 x 32, seamless both ways).
#pragma once

#include "art.h"

Image makeDesert();
Image makeDesert2();
Image makePanelPattern();
