#include "sim/reload.h"

void reloadCannons() {}
