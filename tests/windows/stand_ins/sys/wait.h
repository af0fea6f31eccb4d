// Built into the Windows unit tests only: the test of two games writing at once forks, which
// Windows cannot, so it is left out of the Windows run; this stand-in only lets its file build.
// The Windows lock has its own test (kept_file_windows_test.cpp).
#pragma once

#include <sys/types.h>

inline pid_t fork() { return -1; }
inline pid_t waitpid(pid_t, int*, int) { return -1; }
inline bool WIFEXITED(int) { return false; }
inline int WEXITSTATUS(int status) { return status; }
