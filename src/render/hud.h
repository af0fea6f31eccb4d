// The heads-up display during play: crew, candy, loaded shots, the controls.
#pragma once

void drawHud();
