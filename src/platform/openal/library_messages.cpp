// OpenAL Soft logs its errors to standard error unless ALSOFT_LOGLEVEL says otherwise, and reads it
// when it first starts, at the first OpenAL call; a level set by the player is kept. Its ALSA backend
// loads libasound.so.2, which prints each failed step of opening a device ("ALSA lib ...") through
// an error handler a program may replace: loaded here first, the library is the same one OpenAL
// Soft gets, and keeps the silent handler. Elsewhere (the browser, other systems) there is nothing
// to silence.
#include "platform/openal/library_messages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdlib>
#endif

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's snd_lib_error_handler_t, from its documentation.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The handle stays open for the life of the process, so the handler stays with the library.
void silenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;  // no ALSA here, so OpenAL Soft will not use it either
    auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(dropAlsaMessage);
}
#endif

}  // namespace

namespace openal {

void silenceLibraryMessages()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    silenceAlsa();
#endif
}

}  // namespace openal
