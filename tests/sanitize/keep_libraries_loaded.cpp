// Linked into the sanitizer build of the game only. SDL, libglvnd and Mesa unload the libraries they
// opened (the GL driver, the sound backends) on the way out, before LeakSanitizer looks at the heap
// at exit, so a leak inside one of them shows as "<unknown module>" and no suppression can name it.
// Defined in the program, this dlclose is the one every library calls: it keeps each library mapped
// to the end, so every leak's stack names the libraries it lies in. Nothing else changes: a library
// that is never unloaded behaves as it did while it was loaded.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
