// The page's kept text: an entry of the browser's localStorage, holding the same text the desktop
// keeps in its file. A setItem replaces the entry whole or throws (storage full), so there is no
// half-written state to guard against; where storage is not available at all (a private window
// may refuse it) every call says why and the game keeps its scores for the session.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr const char* KEY_PREFIX = "driftfang/";

// The entry's length in bytes and the text in out (up to capacity); -1: no entry; -2: no storage;
// -3: longer than capacity.
EM_JS(int, keptStorageRead, (const char* key, char* out, int capacity), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return -2;
    }
    if (text == = null) return -1;
    var size = lengthBytesUTF8(text);
    if (size > capacity) return -3;
    stringToUTF8(text, out, capacity + 1);
    return size;
});

// 0 when stored; 1: no storage; 2: storage full.
EM_JS(int, keptStorageWrite, (const char* key, const char* text, int size), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, size));
        return 0;
    } catch (e) {
        if (e && (e.name == = 'QuotaExceededError' || e.code == = 22)) return 2;
        return 1;
    }
});

// Moves the entry to the first free name of key + suffix, + "-2", ...; 0, 1 no storage, 2 full.
EM_JS(int, keptStorageSetAside, (const char* key, const char* suffix, char* aside, int capacity), {
    try {
        var storage = window.localStorage;
        var from = UTF8ToString(key);
        var base = from + UTF8ToString(suffix);
        var name = base;
        for (var n = 2; storage.getItem(name) != = null; n++) name = base + '-' + n;
        var text = storage.getItem(from);
        if (text != = null) storage.setItem(name, text);
        storage.removeItem(from);
        stringToUTF8(name, aside, capacity);
        return 0;
    } catch (e) {
        if (e && (e.name == = 'QuotaExceededError' || e.code == = 22)) return 2;
        return 1;
    }
});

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
