// The desktop's kept text goes to the disk through this table of file operations, so that a test
// can put a fake folder in their place and make any one step fail, or cut the power after it. The
// order of the steps, and the names of the copies beside the file, are the same on every desktop;
// posix/ and windows/ each fill the table with their system's calls.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// Each returns 0, or -1 with errno set, as the POSIX calls they stand for.
struct KeptFileOps {
    int (*makeFolder)(const char* folder);  // and the folders above it; 0 when it is there already
    int (*openNew)(const char* path);       // write only, created or emptied: a descriptor, or -1
    int (*writeSome)(int fd, const char* data, std::size_t size, std::size_t* written);
    int (*syncFile)(int fd);
    int (*closeFile)(int fd);
    int (*renameOver)(const char* from, const char* to);
    int (*syncFolder)(const char* folder);
    int (*removeFile)(const char* path);
};

// The system's own operations: POSIX calls, or Windows' in the Windows edition.
extern const KeptFileOps DESKTOP_FILE_OPS;

// A writer holds the lock for milliseconds; another game waits at most this long, then goes on.
constexpr int KEPT_LOCK_TRIES = 100;
constexpr int KEPT_LOCK_PAUSE_MS = 10;

// ReplaceKeptText through the given operations; ReplaceKeptText itself uses DESKTOP_FILE_OPS.
const char* ReplaceKeptTextWith(const KeptFileOps& ops, const KeptPlace* place, const char* text, int size);

// SetKeptTextAside through a rename that never replaces (-1 with errno EEXIST when the name is
// taken): tries path + suffix, then path + suffix + "-2", ... up to "-99".
const char* setKeptTextAsideWith(int (*renameNoReplace)(const char* from, const char* to), const KeptPlace* place,
                                 const char* suffix, char* asideName, int asideCapacity);

// ReadKeptText's reading, once the file is known to be there: through the asset reader, so a
// folder, a device or a file past the cap (the smaller of capacity and KEPT_TEXT_CAP) is refused.
KeptRead readKeptFile(const KeptPlace* place, char* text, int capacity, int* size, const char** reason);

// The name the new copy is written under before it is renamed over the old: path + ".new".
void keptTemporaryName(const KeptPlace* place, char* out, int capacity);
// The file other games lock while one reads and replaces the text: path + ".lock".
void keptLockName(const KeptPlace* place, char* out, int capacity);
// folder + separator + name in out (KEPT_PATH_CAP bytes); false when it does not fit.
bool keptJoinPath(char* out, const char* folder, const char* name, char separator);
// "what path (the system's words for error)", kept until the next reason.
const char* keptReason(const char* what, const char* path, int error);
