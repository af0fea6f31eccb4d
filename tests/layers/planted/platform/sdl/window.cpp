// A backend may include its own headers.
#include <SDL2/SDL.h>

#include "platform/sdl/backend.h"
