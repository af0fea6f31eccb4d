// The desktop's kept text on POSIX: a small file in the player's data folder, written through the
// shared steps of kept_file_steps.cpp with POSIX's calls behind them. A Windows build gets a file
// of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/kept_file_ops.h"

namespace {

constexpr const char* GAME_FOLDER = "driftfang";

// Holds -1 while there is no lock; otherwise this descriptor carries the flock, so it must stay
// open as long as the lock is wanted.
int lockFd = -1;

// XDG_DATA_HOME counts only as an absolute path; a relative one is ignored, as the standard says.
bool dataHome(char* out)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // snprintf returns the length the whole text needs, so a result equal to KEPT_PATH_CAP already
    // means a cut path. That gives false, without falling back to HOME.
    if (xdg != nullptr && xdg[0] == '/') return std::snprintf(out, KEPT_PATH_CAP, "%s", xdg) < KEPT_PATH_CAP;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return false;
    return std::snprintf(out, KEPT_PATH_CAP, "%s/.local/share", home) < KEPT_PATH_CAP;
}

// Each '/' briefly ends the string so that the folder before it can be made: "/home/a/b" makes
// "/home", "/home/a" and, after the loop, "/home/a/b".
int posixMakeFolder(const char* folder)
{
    char path[KEPT_PATH_CAP];
    std::snprintf(path, sizeof path, "%s", folder);
    // Starting at the second character keeps the leading '/' from being cut to an empty name.
    for (char* c = path + 1; *c != '\0'; ++c) {
        if (*c != '/') continue;
        *c = '\0';
        if (mkdir(path, 0700) != 0 && errno != EEXIST) return -1;
        *c = '/';
    }
    if (mkdir(path, 0700) != 0 && errno != EEXIST) return -1;
    // mkdir reports EEXIST for a plain file of that name too, so what stands there is checked;
    // stat follows links, so a link to a folder passes.
    struct stat made;
    if (stat(path, &made) != 0) return -1;
    if (!S_ISDIR(made.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    return 0;
}

int posixOpenNew(const char* path)
{
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, so O_TRUNC cannot empty the
    // file a link points to.
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
}

int posixWriteSome(int fd, const char* data, std::size_t size, std::size_t* written)
{
    // write may take fewer bytes than asked; the caller has to continue from *written.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) return -1;
    *written = std::size_t(n);
    return 0;
}

int posixSyncFile(int fd) { return fsync(fd); }
int posixCloseFile(int fd) { return close(fd); }
int posixRenameOver(const char* from, const char* to) { return rename(from, to); }
int posixRemoveFile(const char* path) { return unlink(path); }

int posixSyncFolder(const char* folder)
{
    // A rename changes the folder, not the file, so the folder needs its own fsync for the new
    // name to survive a power cut.
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = fsync(fd);
    // close may change errno, and the caller needs the one from fsync.
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

// Never over an existing name: renameat2's no-replace where the file system has it, else a check
// first (the lock keeps other games from slipping in between).
int renameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors lead to the fallback; any other, such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat there;
    if (lstat(to, &there) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from, to);
}

}  // namespace

// Entries match KeptFileOps by position, and several share a signature, so the compiler would not
// notice two swapped.
const KeptFileOps DESKTOP_FILE_OPS = {
    posixMakeFolder, posixOpenNew,    posixWriteSome,  posixSyncFile,
    posixCloseFile,  posixRenameOver, posixSyncFolder, posixRemoveFile,
};

// On failure folder is empty and path holds the reason instead of a path.
bool LocateKeptText(const char* name, KeptPlace* place)
{
    char home[KEPT_PATH_CAP];
    if (!dataHome(home)) {
        std::snprintf(place->path, KEPT_PATH_CAP, "neither XDG_DATA_HOME nor HOME names a folder");
        place->folder[0] = '\0';
        return false;
    }
    if (!keptJoinPath(place->folder, home, GAME_FOLDER, '/') || !keptJoinPath(place->path, place->folder, name, '/')) {
        std::snprintf(place->path, KEPT_PATH_CAP, "the path of the data folder is too long");
        place->folder[0] = '\0';
        return false;
    }
    return true;
}

void PlaceKeptTextIn(const char* folder, const char* name, KeptPlace* place)
{
    std::snprintf(place->folder, KEPT_PATH_CAP, "%s", folder);
    if (!keptJoinPath(place->path, folder, name, '/')) place->path[0] = '\0';
}

KeptRead ReadKeptText(const KeptPlace* place, char* text, int capacity, int* size, const char** reason)
{
    *size = 0;
    *reason = nullptr;
    struct stat there;
    // lstat looks at the name itself, so a dangling link does not count as missing.
    if (lstat(place->path, &there) != 0) {
        if (errno == ENOENT) return KEPT_TEXT_MISSING;
        *reason = keptReason("cannot look into", place->folder, errno);
        return KEPT_TEXT_UNAVAILABLE;
    }
    return readKeptFile(place, text, capacity, size, reason);
}

const char* SetKeptTextAside(const KeptPlace* place, const char* suffix, char* asideName, int asideCapacity)
{
    return setKeptTextAsideWith(renameNoReplace, place, suffix, asideName, asideCapacity);
}

const char* ReplaceKeptText(const KeptPlace* place, const char* text, int size)
{
    return ReplaceKeptTextWith(DESKTOP_FILE_OPS, place, text, size);
}

void LockKeptText(const KeptPlace* place)
{
    // flock belongs to the open file, so a lock still held here would block the new descriptor
    // even within this process.
    UnlockKeptText();
    if (posixMakeFolder(place->folder) != 0) return;
    char lockName[KEPT_PATH_CAP + 8];
    keptLockName(place, lockName, int(sizeof lockName));
    lockFd = open(lockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (lockFd < 0) return;
    for (int i = 0; i < KEPT_LOCK_TRIES; ++i) {
        if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) return;
        // Another holder or a signal is worth a further try; other errors end the loop, and lockFd
        // returns to -1.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        usleep(KEPT_LOCK_PAUSE_MS * 1000);
    }
    close(lockFd);
    lockFd = -1;
}

void UnlockKeptText()
{
    if (lockFd < 0) return;
    close(lockFd);  // closing drops the lock
    lockFd = -1;
}
