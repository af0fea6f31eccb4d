// The per-frame behaviour pass over every live entity: rowing and wake, the shake of hit ships and
// one step of each entity's state.
#pragma once

void updateEntities();
