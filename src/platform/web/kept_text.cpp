// The page's kept text: an entry of the browser's localStorage, holding the same text the desktop
// keeps in its file. A setItem replaces the entry whole or throws (storage full), so there is no
// half-written state to guard against; where storage is not available at all (a private window
// may refuse it) every call says why and the game keeps its scores for the session.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

// In library.js: the entry's length in bytes and its text in out (up to capacity), -1: no entry,
// -2: no storage, -3: longer than capacity; a write or setting aside gives 0, 1 (no storage) or 2
// (storage full).
extern "C" int keptStorageRead(const char* key, char* out, int capacity);
extern "C" int keptStorageWrite(const char* key, const char* text, int size);
extern "C" int keptStorageSetAside(const char* key, const char* suffix, char* aside, int capacity);

namespace {

constexpr const char* KEY_PREFIX = "driftfang/";

const char* storageReason(int code)
{
    if (code == 2) return "the browser's storage for this page is full";
    return "the browser gives this page no storage (a private window?)";
}

char readBuffer[KEPT_TEXT_CAP + 1];

}  // namespace

bool LocateKeptText(const char* name, KeptPlace* place)
{
    PlaceKeptTextIn("", name, place);
    return true;
}

void PlaceKeptTextIn(const char* folder, const char* name, KeptPlace* place)
{
    std::snprintf(place->folder, KEPT_PATH_CAP, "%s", folder);
    std::snprintf(place->path, KEPT_PATH_CAP, "%s%s%s", KEY_PREFIX, folder, name);
}

KeptRead ReadKeptText(const KeptPlace* place, char* text, int capacity, int* size, const char** reason)
{
    *size = 0;
    *reason = nullptr;
    const int cap = capacity < KEPT_TEXT_CAP ? capacity : KEPT_TEXT_CAP;
    const int got = keptStorageRead(place->path, readBuffer, cap);
    if (got == -1) return KEPT_TEXT_MISSING;
    if (got == -2) {
        *reason = storageReason(1);
        return KEPT_TEXT_UNAVAILABLE;
    }
    if (got == -3) {
        *reason = "the entry is larger than the game ever writes";
        return KEPT_TEXT_REFUSED;
    }
    std::memcpy(text, readBuffer, std::size_t(got));
    *size = got;
    return KEPT_TEXT_READ;
}

const char* SetKeptTextAside(const KeptPlace* place, const char* suffix, char* asideName, int asideCapacity)
{
    const int code = keptStorageSetAside(place->path, suffix, asideName, asideCapacity);
    return code == 0 ? nullptr : storageReason(code);
}

const char* ReplaceKeptText(const KeptPlace* place, const char* text, int size)
{
    const int code = keptStorageWrite(place->path, text, size);
    return code == 0 ? nullptr : storageReason(code);
}

// One page runs one game; localStorage has no lock to take.
void LockKeptText(const KeptPlace*) {}
void UnlockKeptText() {}
