#include "sim/behaviour.h"

void updateEntities() {}
