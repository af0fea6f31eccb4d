// The enemy spawner.
#pragma once

// Once per frame of play: keeps up to three enemies at sea.
void spawnEnemies();
