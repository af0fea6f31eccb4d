// The simulation reaching into a backend: against the layering.
#include <SDL2/SDL.h>

#include "platform/sdl/backend.h"
