// Downward includes only: allowed.
#include "platform/platform.h"
