// Cannon reload for every ship.
#pragma once

void reloadCannons();
