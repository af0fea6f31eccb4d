// The desktop's kept text as a database writes it, the same on every desktop: the new text goes to
// a file of its own beside the old one, is synced to the disk, and only then renamed over the old;
// the folder is synced after, so the rename itself survives a power cut. A crash at any moment
// leaves the old file or the new one, never a mix; a failure at any step leaves the old one as it
// was. The system calls behind each step are posix/'s or windows/'s.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/asset_file.h"
#include "platform/kept_file_ops.h"

namespace {

constexpr int ASIDE_TRIES = 99;

// Partial writes go on where they stopped; a signal's interruption is tried again.
int writeAll(const KeptFileOps& ops, int fd, const char* text, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t written = 0;
        if (ops.writeSome(fd, text + done, size - done, &written) != 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (written == 0) {
            errno = EIO;
            return -1;
        }
        done += written;
    }
    return 0;
}

// The new copy is written, synced and closed; on a failure it is removed and the old file is
// never touched.
const char* writeTemporary(const KeptFileOps& ops, const char* temporary, const char* text, std::size_t size)
{
    const int fd = ops.openNew(temporary);
    if (fd < 0) return keptReason("cannot create", temporary, errno);
    const char* failure = nullptr;
    if (writeAll(ops, fd, text, size) != 0) {
        failure = keptReason("cannot write", temporary, errno);
    } else if (ops.syncFile(fd) != 0) {
        failure = keptReason("cannot sync", temporary, errno);
    }
    if (ops.closeFile(fd) != 0 && failure == nullptr) failure = keptReason("cannot close", temporary, errno);
    if (failure != nullptr) ops.removeFile(temporary);
    return failure;
}

}  // namespace

const char* keptReason(const char* what, const char* path, int error)
{
    static char reason[KEPT_PATH_CAP + 160];
    std::snprintf(reason, sizeof reason, "%s %s (%s)", what, path, std::strerror(error));
    return reason;
}

bool keptJoinPath(char* out, const char* folder, const char* name, char separator)
{
    const int n = std::snprintf(out, KEPT_PATH_CAP, "%s%c%s", folder, separator, name);
    return n > 0 && n < KEPT_PATH_CAP;
}

void keptTemporaryName(const KeptPlace* place, char* out, int capacity)
{
    std::snprintf(out, std::size_t(capacity), "%s.new", place->path);
}

void keptLockName(const KeptPlace* place, char* out, int capacity)
{
    std::snprintf(out, std::size_t(capacity), "%s.lock", place->path);
}

KeptRead readKeptFile(const KeptPlace* place, char* text, int capacity, int* size, const char** reason)
{
    assetfile::Bytes bytes;
    const std::size_t cap = std::size_t(capacity) < std::size_t(KEPT_TEXT_CAP) ? std::size_t(capacity)
                                                                               : std::size_t(KEPT_TEXT_CAP);
    *reason = assetfile::read(place->path, cap, &bytes);
    if (*reason != nullptr) return KEPT_TEXT_REFUSED;
    std::memcpy(text, bytes.data, bytes.size);
    *size = int(bytes.size);
    assetfile::release(&bytes);
    return KEPT_TEXT_READ;
}

const char* setKeptTextAsideWith(int (*renameNoReplace)(const char* from, const char* to), const KeptPlace* place,
                                 const char* suffix, char* asideName, int asideCapacity)
{
    for (int n = 1; n <= ASIDE_TRIES; ++n) {
        if (n == 1) {
            std::snprintf(asideName, std::size_t(asideCapacity), "%s%s", place->path, suffix);
        } else {
            std::snprintf(asideName, std::size_t(asideCapacity), "%s%s-%d", place->path, suffix, n);
        }
        if (renameNoReplace(place->path, asideName) == 0) return nullptr;
        if (errno != EEXIST && errno != ENOTEMPTY) return keptReason("cannot move aside", place->path, errno);
    }
    return keptReason("cannot move aside", place->path, EEXIST);
}

const char* ReplaceKeptTextWith(const KeptFileOps& ops, const KeptPlace* place, const char* text, int size)
{
    if (ops.makeFolder(place->folder) != 0) return keptReason("cannot make the folder", place->folder, errno);
    char temporary[KEPT_PATH_CAP + 8];
    keptTemporaryName(place, temporary, int(sizeof temporary));
    if (const char* failure = writeTemporary(ops, temporary, text, std::size_t(size))) return failure;
    if (ops.renameOver(temporary, place->path) != 0) {
        const char* failure = keptReason("cannot rename the new copy over", place->path, errno);
        ops.removeFile(temporary);
        return failure;
    }
    if (ops.syncFolder(place->folder) != 0) return keptReason("cannot sync the folder", place->folder, errno);
    return nullptr;
}
