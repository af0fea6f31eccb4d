/*
 * Loading and unloading are both empty, so calling either does nothing.
 */
#include "shell/assets.h"

void loadAssets() {}
void unloadAssets() {}
