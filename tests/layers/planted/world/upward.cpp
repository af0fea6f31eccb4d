// The pool reaching up into the drawing: against the layering.
#include "render/view.h"
