// The desktop's kept text on Windows: the file NAME in %APPDATA%\driftfang, written through the
// shared steps of kept_file_steps.cpp with Windows' calls behind them. The folder is the APPDATA
// variable when it holds an absolute path (as XDG_DATA_HOME on POSIX: a player or a test can move
// it), else the shell's roaming application data folder. Not SDL_GetPrefPath: the kept text lives
// in the layer's core, which the headless build and the unit tests use without SDL, and that call
// makes the folder each time it is asked, even when the game only reads (--scores).
// Windows has no folder sync: MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
// Ahead of windows.h, whose GDI declares a function Rectangle that would hide the layer's record.
#include "platform/kept_file_ops.h"

#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

constexpr const char* GAME_FOLDER = "driftfang";
constexpr int WIDE_CAP = KEPT_PATH_CAP + 16;  // UTF-16 never takes more units than UTF-8 takes bytes

HANDLE lockFile = INVALID_HANDLE_VALUE;
wchar_t wideFrom[WIDE_CAP];
wchar_t wideTo[WIDE_CAP];

// The steps report as POSIX calls do, so a warning reads the same on every desktop.
int failWith(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: errno = ENOENT; break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: errno = EEXIST; break;
    case ERROR_DIRECTORY: errno = ENOTDIR; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    default: errno = EIO; break;
    }
    return -1;
}

bool widen(const char* path, wchar_t* wide)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide, WIDE_CAP) > 0;
}

bool narrow(const wchar_t* wide, char* out)
{
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, out, KEPT_PATH_CAP, nullptr, nullptr) > 0;
}

bool isAbsolute(const wchar_t* path)
{
    const bool drive = path[0] != L'\0' && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return drive || (path[0] == L'\\' && path[1] == L'\\');
}

bool appData(char* out)
{
    const wchar_t* variable = _wgetenv(L"APPDATA");
    if (variable != nullptr && isAbsolute(variable)) return narrow(variable, out);
    wchar_t* known = nullptr;
    const bool found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK;
    const bool fits = found && narrow(known, out);
    CoTaskMemFree(known);
    return fits;
}

bool isFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Each folder on the way down is made when missing; only the last one's failure counts (a drive
// or a share at the top cannot be made, and is there).
int windowsMakeFolder(const char* folder)
{
    if (!widen(folder, wideFrom)) return failWith(ERROR_INVALID_NAME);
    for (wchar_t* c = wideFrom + 1; *c != L'\0'; ++c) {
        if (*c != L'\\' && *c != L'/') continue;
        const wchar_t separator = *c;
        *c = L'\0';
        CreateDirectoryW(wideFrom, nullptr);
        *c = separator;
    }
    if (CreateDirectoryW(wideFrom, nullptr) != 0) return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return failWith(error);
    return isFolder(wideFrom) ? 0 : failWith(ERROR_DIRECTORY);
}

// A Windows handle behind a C runtime descriptor, as the table's steps pass descriptors.
int windowsOpenNew(const char* path)
{
    if (!widen(path, wideFrom)) return failWith(ERROR_INVALID_NAME);
    const HANDLE file = CreateFileW(wideFrom, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failWith(GetLastError());
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), 0);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
    }
    return fd;
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

int windowsWriteSome(int fd, const char* data, std::size_t size, std::size_t* written)
{
    DWORD n = 0;
    const DWORD ask = size > 0x40000000u ? 0x40000000u : DWORD(size);
    if (WriteFile(handleOf(fd), data, ask, &n, nullptr) == 0) return failWith(GetLastError());
    *written = n;
    return 0;
}

int windowsSyncFile(int fd) { return FlushFileBuffers(handleOf(fd)) != 0 ? 0 : failWith(GetLastError()); }

int windowsCloseFile(int fd) { return _close(fd) == 0 ? 0 : failWith(ERROR_WRITE_FAULT); }

int moveFile(const char* from, const char* to, DWORD flags)
{
    if (!widen(from, wideFrom) || !widen(to, wideTo)) return failWith(ERROR_INVALID_NAME);
    return MoveFileExW(wideFrom, wideTo, flags) != 0 ? 0 : failWith(GetLastError());
}

int windowsRenameOver(const char* from, const char* to)
{
    return moveFile(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Without MOVEFILE_REPLACE_EXISTING a taken name fails the move: nothing is ever overwritten.
int renameNoReplace(const char* from, const char* to) { return moveFile(from, to, MOVEFILE_WRITE_THROUGH); }

int windowsSyncFolder(const char*) { return 0; }

int windowsRemoveFile(const char* path)
{
    if (!widen(path, wideFrom)) return failWith(ERROR_INVALID_NAME);
    return DeleteFileW(wideFrom) != 0 ? 0 : failWith(GetLastError());
}

bool lockHeld(HANDLE file)
{
    OVERLAPPED start{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start) != 0;
}

}  // namespace

const KeptFileOps DESKTOP_FILE_OPS = {
    windowsMakeFolder, windowsOpenNew,    windowsWriteSome,  windowsSyncFile,
    windowsCloseFile,  windowsRenameOver, windowsSyncFolder, windowsRemoveFile,
};

bool LocateKeptText(const char* name, KeptPlace* place)
{
    char home[KEPT_PATH_CAP];
    if (!appData(home)) {
        std::snprintf(place->path, KEPT_PATH_CAP, "neither APPDATA nor the shell names an application data folder");
        place->folder[0] = '\0';
        return false;
    }
    if (!keptJoinPath(place->folder, home, GAME_FOLDER, '\\') ||
        !keptJoinPath(place->path, place->folder, name, '\\')) {
        std::snprintf(place->path, KEPT_PATH_CAP, "the path of the data folder is too long");
        place->folder[0] = '\0';
        return false;
    }
    return true;
}

void PlaceKeptTextIn(const char* folder, const char* name, KeptPlace* place)
{
    std::snprintf(place->folder, KEPT_PATH_CAP, "%s", folder);
    if (!keptJoinPath(place->path, folder, name, '\\')) place->path[0] = '\0';
}

KeptRead ReadKeptText(const KeptPlace* place, char* text, int capacity, int* size, const char** reason)
{
    *size = 0;
    *reason = nullptr;
    if (!widen(place->path, wideFrom)) {
        *reason = "cannot look into the data folder (its name is not UTF-8 or too long)";
        return KEPT_TEXT_UNAVAILABLE;
    }
    if (GetFileAttributesW(wideFrom) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return KEPT_TEXT_MISSING;
        failWith(error);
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

// A byte range lock on a file of its own, so the scores file stays free to be renamed over.
void LockKeptText(const KeptPlace* place)
{
    UnlockKeptText();
    if (windowsMakeFolder(place->folder) != 0) return;
    char lockName[KEPT_PATH_CAP + 8];
    keptLockName(place, lockName, int(sizeof lockName));
    if (!widen(lockName, wideFrom)) return;
    lockFile = CreateFileW(wideFrom, GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lockFile == INVALID_HANDLE_VALUE) return;
    for (int i = 0; i < KEPT_LOCK_TRIES; ++i) {
        if (lockHeld(lockFile)) return;
        if (GetLastError() != ERROR_LOCK_VIOLATION) break;
        Sleep(KEPT_LOCK_PAUSE_MS);
    }
    CloseHandle(lockFile);
    lockFile = INVALID_HANDLE_VALUE;
}

void UnlockKeptText()
{
    if (lockFile == INVALID_HANDLE_VALUE) return;
    CloseHandle(lockFile);  // closing drops the lock
    lockFile = INVALID_HANDLE_VALUE;
}
