// Regular files only: the path is checked with stat before it is opened, so a device is never
// opened at all, and the open file is checked again with fstat, so a file swapped in between is
// caught. O_NONBLOCK keeps open from waiting for a FIFO's writer.
#include "platform/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assetfile {

namespace {

const char* kindReason(mode_t mode)
{
    if (S_ISDIR(mode)) return "not a regular file (a directory)";
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode)) return "not a regular file (a character device)";
    if (S_ISBLK(mode)) return "not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    if (!S_ISREG(mode)) return "not a regular file";
    return nullptr;
}

// strerror's text, kept until the next failure; the reason is printed before another file is read.
const char* systemReason(const char* what, int error)
{
    static char reason[160];
    std::snprintf(reason, sizeof reason, "%s (%s)", what, std::strerror(error));
    return reason;
}

const char* sizeReason(off_t size, std::size_t cap)
{
    static char reason[96];
    if (size <= 0) return "the file is empty";
    if (std::uint64_t(size) <= cap) return nullptr;
    if (cap >= (std::size_t(1) << 20)) {
        std::snprintf(reason, sizeof reason, "the file is larger than the %zu MiB allowed", cap >> 20);
    } else {
        std::snprintf(reason, sizeof reason, "the file is larger than the %zu bytes allowed", cap);
    }
    return reason;
}

// Reads up to size bytes; a file that shrank while being read gives what it still had.
const char* readAll(int fd, unsigned char* data, std::size_t size, std::size_t* got)
{
    *got = 0;
    while (*got < size) {
        const ssize_t n = ::read(fd, data + *got, size - *got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemReason("cannot read it", errno);
        if (n == 0) break;
        *got += std::size_t(n);
    }
    return *got > 0 ? nullptr : "the file is empty";
}

const char* readOpen(int fd, const struct stat& named, std::size_t cap, Bytes* out)
{
    struct stat opened;
    if (fstat(fd, &opened) != 0) return systemReason("cannot examine it", errno);
    if (const char* kind = kindReason(opened.st_mode)) return kind;
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) return "the file changed while being opened";
    if (const char* size = sizeReason(opened.st_size, cap)) return size;
    const std::size_t size = std::size_t(opened.st_size);
    auto* data = static_cast<unsigned char*>(std::malloc(size));
    if (data == nullptr) return "not enough memory to read it";
    std::size_t got = 0;
    if (const char* failure = readAll(fd, data, size, &got)) {
        std::free(data);
        return failure;
    }
    *out = Bytes{data, got};
    return nullptr;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

const char* read(const char* fileName, std::size_t cap, Bytes* out)
{
    *out = Bytes{};
    if (fileName == nullptr || fileName[0] == '\0') return "no file name";
    struct stat named;
    if (stat(fileName, &named) != 0) return systemReason("cannot open it", errno);
    if (const char* kind = kindReason(named.st_mode)) return kind;
    if (const char* size = sizeReason(named.st_size, cap)) return size;
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return systemReason("cannot open it", errno);
    const char* failure = readOpen(fd, named, cap, out);
    close(fd);
    return failure;
}

void release(Bytes* bytes)
{
    std::free(bytes->data);
    *bytes = Bytes{};
}

const char* write(const char* fileName, const unsigned char* bytes, std::size_t size)
{
    const int fd = open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool written = writeAll(fd, bytes, size);
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written) return std::strerror(writeError);
    return closed ? nullptr : std::strerror(errno);
}

}  // namespace assetfile
