// Cannon reload for every ship.
#pragma once

constexpr int AMMO_MAX = 10;  // loading stops at this stock

void reloadCannons();
