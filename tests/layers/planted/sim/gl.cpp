// The simulation drawing for itself: the system's GL, GLES, EGL, X11 and Windows headers are a backend's
// (<cmath>, and a header merely named like GL, pass).
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GLES2/gl2.h>
#include <Windows.h>
#include <X11/Xlib.h>
#include <cmath>
#include <glm.h>
