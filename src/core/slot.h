// Objects refer to each other by slot index into the entity pool (world/entity.h). The pool's size
// and the one range check for a held slot index sit here, below the pool, because the flow's
// playerIndex is such an index too and the flow's shared flags are read by every layer.
#pragma once

constexpr int MAX_ENTITIES = 1024;

// A held index (-1 for none) names a slot of the pool only inside 0..MAX_ENTITIES - 1.
inline bool isPoolSlot(int slot) { return slot >= 0 && slot < MAX_ENTITIES; }
