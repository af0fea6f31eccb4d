// The desktop's kept text goes to the disk through this table of file operations, so that a test
// can put a fake folder in their place and make any one step fail, or cut the power after it.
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

extern const KeptFileOps POSIX_FILE_OPS;

// ReplaceKeptText through the given operations; ReplaceKeptText itself uses POSIX_FILE_OPS.
const char* ReplaceKeptTextWith(const KeptFileOps& ops, const KeptPlace* place, const char* text, int size);

// The name the new copy is written under before it is renamed over the old: path + ".new".
void keptTemporaryName(const KeptPlace* place, char* out, int capacity);
