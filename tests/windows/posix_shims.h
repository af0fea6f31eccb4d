// Built into the Windows unit tests only, ahead of every test file: the few POSIX calls the shared
// unit tests use to make their temporary folders and set variables, on top of the C runtime's own.
// The tests that need what Windows lacks (FIFOs, links to /dev/zero, /proc/self/exe) are left out
// of the Windows run; these stand-ins only let their files build.
#pragma once

#include <direct.h>
#include <io.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

inline char* mkdtemp(char* pattern) { return _mktemp(pattern) != nullptr && _mkdir(pattern) == 0 ? pattern : nullptr; }

inline int mkdir(const char* path, int) { return _mkdir(path); }
inline int mkfifo(const char*, int) { return -1; }
inline int symlink(const char*, const char*) { return -1; }
inline unsigned alarm(unsigned) { return 0; }

// An empty value removes the variable: the C runtime on Windows holds no empty ones.
inline int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
