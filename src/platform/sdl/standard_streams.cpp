// Standard input, output and error made valid before anything else opens a descriptor.
//
// A launcher or a service manager may start the game with any of descriptors 0, 1 and 2 closed.
// The next file, socket or connection opened would then take the lowest free number, and whatever
// the game writes to standard output or error (the spawn lines, the warnings) would go into it: into
// the X connection, where it corrupts the protocol and the picture freezes. Each closed one is opened
// on /dev/null here instead, before main, so the writes are dropped as on any unread stream.
#include "platform/sdl/sdl_backend.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifndef _WIN32
bool isClosed(int descriptor) { return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

void openOnNull(int descriptor)
{
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened < 0 || opened == descriptor) return;  // lower ones are open, so it is normally the same
    dup2(opened, descriptor);
    close(opened);
}
#endif

// Before main and before every constructor of the game's own that a priority does not place earlier.
__attribute__((constructor(101))) void guardAtStart() { sdl::keepStandardStreamsOpen(); }

}  // namespace

namespace sdl {

void keepStandardStreamsOpen()
{
#ifndef _WIN32
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (isClosed(descriptor)) openOnNull(descriptor);
    }
#endif
}

}  // namespace sdl
