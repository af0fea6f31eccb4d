#include "shell/flow.h"

void runFrame() {}
