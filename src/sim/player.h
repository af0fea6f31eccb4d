// The player's steering and fire keys.
#pragma once

void updatePlayerControl();
