// The asset reader on Windows, with the promises of the POSIX one: only a regular file no larger
// than its cap is read, and no device is ever opened. A DOS device name (CON, NUL, COM1, with any
// extension, in any folder) and the device namespaces (\\.\ and \\?\) are refused by name, since
// opening one would already reach the device; a path is checked for a directory and its size
// before it is opened, and the open handle must be a disk file of an allowed size again.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/asset_file.h"

namespace assetfile {

namespace {

constexpr int MAX_PATH_CHARS = 32768;  // the longest path Windows takes, in UTF-16 units

constexpr const char* DEVICE_NAMES[] = {"CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM0", "COM1", "COM2",
                                        "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",    "COM9", "LPT0", "LPT1",
                                        "LPT2", "LPT3", "LPT4", "LPT5", "LPT6",   "LPT7",    "LPT8", "LPT9"};

// The strerror texts the POSIX reader gives for the same failures, so a warning reads alike, with
// Windows' own error number; kept until the next failure, which comes after the warning is printed.
const char* errorText(DWORD error)
{
    static char text[96];
    const char* kind = "error";
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
        kind = "No such file or directory";
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) kind = "Permission denied";
    if (error == ERROR_FILENAME_EXCED_RANGE) kind = "File name too long";
    std::snprintf(text, sizeof text, "%s, Windows error %lu", kind, static_cast<unsigned long>(error));
    return text;
}

const char* systemReason(const char* what, DWORD error)
{
    static char reason[160];
    std::snprintf(reason, sizeof reason, "%s (%s)", what, errorText(error));
    return reason;
}

// The last part of the path up to its first dot, trailing spaces dropped: what Windows matches
// against its device names.
bool namesDevice(const char* fileName)
{
    if (std::strncmp(fileName, "\\\\.\\", 4) == 0 || std::strncmp(fileName, "\\\\?\\", 4) == 0) return true;
    const char* base = fileName;
    for (const char* c = fileName; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\' || *c == ':') base = c + 1;
    }
    std::size_t length = 0;
    while (base[length] != '\0' && base[length] != '.') ++length;
    while (length > 0 && base[length - 1] == ' ') --length;
    for (const char* device : DEVICE_NAMES) {
        if (std::strlen(device) == length && _strnicmp(base, device, length) == 0) return true;
    }
    return false;
}

bool widen(const char* fileName, wchar_t* wide)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, wide, MAX_PATH_CHARS) > 0;
}

const char* sizeReason(std::uint64_t size, std::size_t cap)
{
    static char reason[96];
    if (size == 0) return "the file is empty";
    if (size <= cap) return nullptr;
    if (cap >= (std::size_t(1) << 20)) {
        std::snprintf(reason, sizeof reason, "the file is larger than the %zu MiB allowed", cap >> 20);
    } else {
        std::snprintf(reason, sizeof reason, "the file is larger than the %zu bytes allowed", cap);
    }
    return reason;
}

std::uint64_t sizeOf(DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; }

const char* attributeReason(DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "not a regular file (a directory)";
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return "not a regular file (a device)";
    return nullptr;
}

const char* handleKindReason(HANDLE file)
{
    switch (GetFileType(file)) {
    case FILE_TYPE_DISK: return nullptr;
    case FILE_TYPE_PIPE: return "not a regular file (a pipe)";
    case FILE_TYPE_CHAR: return "not a regular file (a character device)";
    default: return "not a regular file";
    }
}

// Reads up to size bytes; a file that shrank while being read gives what it still had.
const char* readAll(HANDLE file, unsigned char* data, std::size_t size, std::size_t* got)
{
    *got = 0;
    while (*got < size) {
        const std::size_t left = size - *got;
        const DWORD ask = left > 0x40000000u ? 0x40000000u : DWORD(left);
        DWORD n = 0;
        if (ReadFile(file, data + *got, ask, &n, nullptr) == 0) return systemReason("cannot read it", GetLastError());
        if (n == 0) break;
        *got += n;
    }
    return *got > 0 ? nullptr : "the file is empty";
}

const char* readOpen(HANDLE file, std::size_t cap, Bytes* out)
{
    if (const char* kind = handleKindReason(file)) return kind;
    BY_HANDLE_FILE_INFORMATION opened;
    if (GetFileInformationByHandle(file, &opened) == 0) return systemReason("cannot examine it", GetLastError());
    if (const char* kind = attributeReason(opened.dwFileAttributes)) return kind;
    const std::uint64_t fileSize = sizeOf(opened.nFileSizeHigh, opened.nFileSizeLow);
    if (const char* size = sizeReason(fileSize, cap)) return size;
    const std::size_t size = std::size_t(fileSize);
    auto* data = static_cast<unsigned char*>(std::malloc(size));
    if (data == nullptr) return "not enough memory to read it";
    std::size_t got = 0;
    if (const char* failure = readAll(file, data, size, &got)) {
        std::free(data);
        return failure;
    }
    *out = Bytes{data, got};
    return nullptr;
}

wchar_t widePath[MAX_PATH_CHARS];

}  // namespace

const char* read(const char* fileName, std::size_t cap, Bytes* out)
{
    *out = Bytes{};
    if (fileName == nullptr || fileName[0] == '\0') return "no file name";
    if (namesDevice(fileName)) return "not a regular file (a device name)";
    if (!widen(fileName, widePath)) return "cannot open it (the name is not UTF-8 or too long)";
    WIN32_FILE_ATTRIBUTE_DATA named;
    if (GetFileAttributesExW(widePath, GetFileExInfoStandard, &named) == 0)
        return systemReason("cannot open it", GetLastError());
    if (const char* kind = attributeReason(named.dwFileAttributes)) return kind;
    if (const char* size = sizeReason(sizeOf(named.nFileSizeHigh, named.nFileSizeLow), cap)) return size;
    const HANDLE file = CreateFileW(widePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return systemReason("cannot open it", GetLastError());
    const char* failure = readOpen(file, cap, out);
    CloseHandle(file);
    return failure;
}

void release(Bytes* bytes)
{
    std::free(bytes->data);
    *bytes = Bytes{};
}

const char* write(const char* fileName, const unsigned char* bytes, std::size_t size)
{
    if (fileName == nullptr || fileName[0] == '\0') return "no file name";
    if (namesDevice(fileName)) return "a device name, not a file";
    if (!widen(fileName, widePath)) return "the name is not UTF-8 or too long";
    const HANDLE file = CreateFileW(widePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return errorText(GetLastError());
    std::size_t done = 0;
    bool written = true;
    while (written && done < size) {
        const std::size_t left = size - done;
        DWORD n = 0;
        written = WriteFile(file, bytes + done, left > 0x40000000u ? 0x40000000u : DWORD(left), &n, nullptr) != 0;
        done += n;
    }
    const DWORD writeError = GetLastError();
    const bool closed = CloseHandle(file) != 0;
    if (!written) return errorText(writeError);
    return closed ? nullptr : errorText(GetLastError());
}

}  // namespace assetfile
