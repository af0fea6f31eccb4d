#include "world/entity.h"

EntityPool entities;

int allocEntity(int, int, int, int, float, float, float) { return 0; }
void resetEntity(int) {}
